# packaging/packaging.cmake -- installation and the Debian package: the program, its menu entry, icon,
# manual page and documents; `cpack -G DEB` packs the same.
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

# Debian wants manual pages and changelogs compressed, without a time stamp.
set(PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
configure_file(${CMAKE_SOURCE_DIR}/packaging/quorvane.6.in ${PACKAGING_OUT}/quorvane.6 @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/quorvane.desktop.in ${PACKAGING_OUT}/quorvane.desktop @ONLY)
add_custom_command(
  OUTPUT ${PACKAGING_OUT}/quorvane.6.gz ${PACKAGING_OUT}/changelog.gz
  COMMAND gzip -9nc ${PACKAGING_OUT}/quorvane.6 > ${PACKAGING_OUT}/quorvane.6.gz
  COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/packaging/changelog > ${PACKAGING_OUT}/changelog.gz
  DEPENDS ${PACKAGING_OUT}/quorvane.6 ${CMAKE_SOURCE_DIR}/packaging/changelog
  VERBATIM)
add_custom_target(quorvane-docs ALL DEPENDS ${PACKAGING_OUT}/quorvane.6.gz ${PACKAGING_OUT}/changelog.gz)

install(TARGETS quorvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PACKAGING_OUT}/quorvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 32 64 128)
  install(FILES packaging/icon-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME quorvane.png)
endforeach()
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
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
include(CPack)
