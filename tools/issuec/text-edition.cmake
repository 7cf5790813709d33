# tools/issuec/text-edition.cmake -- the text edition, quorvane-NN.html at the top of the build tree: the
# issue compiler lists the page's characters, pyftsubset cuts DejaVu Sans Mono down to them, and the
# compiler writes the page with that font inside.
include(GNUInstallDirs)
find_program(PYFTSUBSET pyftsubset REQUIRED)
find_file(TEXT_EDITION_FONT DejaVuSansMono.ttf PATHS /usr/share/fonts/truetype/dejavu REQUIRED)
set(TEXT_EDITION ${CMAKE_BINARY_DIR}/quorvane-${PROJECT_VERSION_MAJOR}.html)
set(TEXT_EDITION_DIR ${CMAKE_BINARY_DIR}/text-edition)
add_custom_command(
  OUTPUT ${TEXT_EDITION}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TEXT_EDITION_DIR}
  COMMAND quorvane-issuec --text-edition-characters ${CMAKE_SOURCE_DIR}/content ${TEXT_EDITION_DIR}/characters.txt
  COMMAND ${PYFTSUBSET} ${TEXT_EDITION_FONT} --text-file=${TEXT_EDITION_DIR}/characters.txt --flavor=woff2
          --no-hinting --drop-tables+=FFTM --name-IDs=0,1,2,3,4,5,6,13,14
          --output-file=${TEXT_EDITION_DIR}/font.woff2
  COMMAND quorvane-issuec --text-edition ${CMAKE_SOURCE_DIR}/content ${TEXT_EDITION_DIR}/font.woff2 ${TEXT_EDITION}
  DEPENDS quorvane-issuec ${CONTENT_FILES} ${TEXT_EDITION_FONT}
  COMMENT "Writing the text edition"
  VERBATIM)
add_custom_target(text-edition ALL DEPENDS ${TEXT_EDITION})
install(FILES ${TEXT_EDITION} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quorvane)
