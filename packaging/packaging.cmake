# packaging/packaging.cmake -- installation and the Debian package: the program, its menu entry, AppStream
# metainfo, icons, manual page and documents; `cpack -G DEB` packs the same.
include(GNUInstallDirs)
set(QUORVANE_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/quorvane)

set(QUORVANE_MONTH "")
if(EXISTS ${CMAKE_SOURCE_DIR}/content/issue.txt)
  file(STRINGS ${CMAKE_SOURCE_DIR}/content/issue.txt month_line REGEX "^month:")
  string(REGEX REPLACE "^month:[ \t]*" "" QUORVANE_MONTH "${month_line}")
endif()
if(QUORVANE_MONTH STREQUAL "")
  set(QUORVANE_MONTH "December 2026")
endif()

# The AppStream id, the site software centres link to and where the screenshots lie there (the
# repository's docs/ folder, the golden frames' copies), and the release the changelog's newest entry names.
set(QUORVANE_APP_ID invalid.quorvane.Quorvane)
set(QUORVANE_HOMEPAGE "https://quorvane.invalid" CACHE STRING "The site the AppStream metainfo names")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog)
file(STRINGS ${CMAKE_SOURCE_DIR}/packaging/changelog release_lines REGEX "^(quorvane \\(| -- )")
list(GET release_lines 0 release_head)
list(GET release_lines 1 release_trailer)
string(REGEX REPLACE "^quorvane \\(([^)]+)\\).*" "\\1" QUORVANE_RELEASE_VERSION "${release_head}")
if(NOT release_trailer MATCHES ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "packaging/changelog: the newest entry's date is not in the form \"Tue, 22 Dec 2026\"")
endif()
set(release_day ${CMAKE_MATCH_1})
set(release_year ${CMAKE_MATCH_3})
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${CMAKE_MATCH_2} release_month)
math(EXPR release_month "${release_month} + 1")
if(release_month LESS 10)
  set(release_month 0${release_month})
endif()
if(release_day LESS 10)
  set(release_day 0${release_day})
endif()
set(QUORVANE_RELEASE_DATE ${release_year}-${release_month}-${release_day})

# Debian wants manual pages and changelogs compressed, without a time stamp.
set(PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
configure_file(${CMAKE_SOURCE_DIR}/packaging/quorvane.6.in ${PACKAGING_OUT}/quorvane.6 @ONLY)
set(QUORVANE_TEXT_EDITION ${CMAKE_INSTALL_FULL_DATADIR}/doc/quorvane/quorvane-${PROJECT_VERSION_MAJOR}.html)
configure_file(${CMAKE_SOURCE_DIR}/packaging/quorvane.desktop.in ${PACKAGING_OUT}/quorvane.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/quorvane.metainfo.xml.in
               ${PACKAGING_OUT}/${QUORVANE_APP_ID}.metainfo.xml @ONLY)
add_custom_command(
  OUTPUT ${PACKAGING_OUT}/quorvane.6.gz ${PACKAGING_OUT}/changelog.gz
  COMMAND gzip -9nc ${PACKAGING_OUT}/quorvane.6 > ${PACKAGING_OUT}/quorvane.6.gz
  COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/packaging/changelog > ${PACKAGING_OUT}/changelog.gz
  DEPENDS ${PACKAGING_OUT}/quorvane.6 ${CMAKE_SOURCE_DIR}/packaging/changelog
  VERBATIM)
add_custom_target(quorvane-docs ALL DEPENDS ${PACKAGING_OUT}/quorvane.6.gz ${PACKAGING_OUT}/changelog.gz)

install(TARGETS quorvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The menu entry names the text edition where it is installed, so the installed one is written when the
# prefix is known (cpack installs under /usr, whatever the build was configured with).
install(CODE "
  set(PROJECT_VERSION_MAJOR ${PROJECT_VERSION_MAJOR})
  set(QUORVANE_TEXT_EDITION \"\${CMAKE_INSTALL_PREFIX}/${QUORVANE_DOCDIR}/quorvane-${PROJECT_VERSION_MAJOR}.html\")
  configure_file(${CMAKE_SOURCE_DIR}/packaging/quorvane.desktop.in ${PACKAGING_OUT}/installed/quorvane.desktop
                 @ONLY)")
install(FILES ${PACKAGING_OUT}/installed/quorvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PACKAGING_OUT}/${QUORVANE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 32 48 64 128)
  install(FILES packaging/icon-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME quorvane.png)
endforeach()
install(FILES packaging/icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME quorvane.svg)
install(FILES ${PACKAGING_OUT}/quorvane.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES packaging/copyright ${PACKAGING_OUT}/changelog.gz DESTINATION ${QUORVANE_DOCDIR})

set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VENDOR "The Quorvane")
set(CPACK_PACKAGE_CONTACT "The Quorvane <editors@quorvane.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "chart magazine of the scene, issue ${PROJECT_VERSION_MAJOR}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "THE QUORVANE ${PROJECT_VERSION_MAJOR} is one issue of a monthly chart magazine of a small\n"
    "computer art scene, as one program: an intro with raster bars and a SID tune,\n"
    "then a reader with thirteen sections of articles and chart tables, a status\n"
    "window, a colour scroller and four tracker tunes to choose from. It runs full\n"
    "screen or in a window and needs no files of its own.")
string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps names the libraries the program links, libc among them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The menu entry's "Read as text" opens the text edition with xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
include(CPack)
