# What `cmake --install` puts where, and the Debian package `cpack -G DEB` makes of it:
#   bin/kingsway, bin/kingsway-levels          the game and the level tool
#   share/kingsway/                            scene data, levels, languages, sounds, fonts
#   share/applications, share/metainfo         the desktop entry and the AppStream record
#   share/icons/hicolor/scalable/apps          the icon
#   share/man/man6                             the manual page
set(KINGSWAY_APP_ID "com.quillmoor.Kingsway")

# The manual page and the AppStream record carry the project's version.
configure_file(${PROJECT_SOURCE_DIR}/packaging/kingsway.6.in ${PROJECT_BINARY_DIR}/packaging/kingsway.6
               @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/${KINGSWAY_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/packaging/${KINGSWAY_APP_ID}.metainfo.xml @ONLY)

install(TARGETS kingsway kingsway-levels RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${KINGSWAY_DATA_INSTALL_DIR}
        PATTERN levels_test EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${KINGSWAY_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${KINGSWAY_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${KINGSWAY_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_BINARY_DIR}/packaging/kingsway.6
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_PACKAGE_NAME "kingsway")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Quillmoor")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Chess puzzle: clear the king's way to the goal")
set(CPACK_PACKAGE_DESCRIPTION
    "Each level is a small board with holes, one goal tile, a king and a few other pieces. "
    "Move the pieces by their chess rules, without captures, until the king can walk to "
    "the goal. Trigger tiles slide blocks of the board about.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Kingsway developers <kingsway@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The runtime libraries come from what the binaries link against.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
