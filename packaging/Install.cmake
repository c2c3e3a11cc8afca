# What `cmake --install` puts where, and the Debian package `cpack -G DEB` makes of it:
#   bin/kingsway, bin/kingsway-levels          the game and the level tool (the package
#                                              puts them in games/, as Debian does)
#   share/kingsway/                            scene data, levels, languages, sounds, fonts
#   share/applications, share/metainfo         the desktop entry and the AppStream record
#   share/icons/hicolor/scalable/apps          the icon
#   share/man/man6                             the manual pages, compressed
#   share/doc/kingsway                         copyright and changelog
set(KINGSWAY_APP_ID "com.quillmoor.Kingsway")
# Who answers for the package: its Maintainer field, the changelog's sign-off and the
# contact in the copyright file all come from here.
set(KINGSWAY_MAINTAINER "Quillmoor <kingsway@quillmoor.example>" CACHE STRING
    "The package maintainer, as 'Name <address>'")
set(KINGSWAY_HOMEPAGE "https://quillmoor.example/kingsway/")
if(NOT KINGSWAY_MAINTAINER MATCHES "^[^<>]+ <[^<>@ ]+@[^<>@ ]+\\.[^<>@ ]+>$")
  message(FATAL_ERROR "KINGSWAY_MAINTAINER must read 'Name <address>', not '${KINGSWAY_MAINTAINER}'")
endif()

# The release notes: packaging/changelog, newest first, in Debian's format. The package
# ships it as it is; the AppStream record gets one <release> per entry from it.
set(KINGSWAY_CHANGELOG ${PROJECT_SOURCE_DIR}/packaging/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KINGSWAY_CHANGELOG})
file(STRINGS ${KINGSWAY_CHANGELOG} changelog_lines)
set(KINGSWAY_RELEASES "")
set(release_version "")
set(release_items "")
set(item "")
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
macro(kingsway_end_item)
  if(NOT item STREQUAL "")
    string(REPLACE "&" "&amp;" item "${item}")
    string(REPLACE "<" "&lt;" item "${item}")
    string(REPLACE ">" "&gt;" item "${item}")
    string(APPEND release_items "\n          <li>${item}</li>")
    set(item "")
  endif()
endmacro()
foreach(line IN LISTS changelog_lines)
  if(line MATCHES "^kingsway \\(([^)]+)\\) ")
    set(release_version ${CMAKE_MATCH_1})
    if(KINGSWAY_RELEASES STREQUAL "" AND NOT release_version STREQUAL PROJECT_VERSION)
      message(FATAL_ERROR "packaging/changelog begins with ${release_version}, the project is "
                          "${PROJECT_VERSION}: add an entry for this version")
    endif()
  elseif(line MATCHES "^  \\* (.*)$")
    kingsway_end_item()
    set(item "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^    (.*)$")
    string(APPEND item " ${CMAKE_MATCH_1}")
  elseif(line MATCHES "^ -- .*  [A-Za-z]+, ([0-9]+) ([A-Za-z]+) ([0-9]+) ")
    kingsway_end_item()
    list(FIND months ${CMAKE_MATCH_2} month)
    math(EXPR month "${month} + 1")
    if(month LESS 10)
      set(month "0${month}")
    endif()
    set(day ${CMAKE_MATCH_1})
    if(day LESS 10)
      set(day "0${day}")
    endif()
    string(APPEND KINGSWAY_RELEASES
      "\n    <release version=\"${release_version}\" date=\"${CMAKE_MATCH_3}-${month}-${day}\">"
      "\n      <description>\n        <ul>${release_items}\n        </ul>\n      </description>"
      "\n    </release>")
    set(release_items "")
  endif()
endforeach()
if(KINGSWAY_RELEASES STREQUAL "")
  message(FATAL_ERROR "packaging/changelog has no entry")
endif()

# The manual pages, the AppStream record and the doc files carry the version, the
# maintainer and the release notes. Manual pages and the changelog go compressed as
# Debian wants them: gzip at its best, with no name or time stamp inside.
set(packaging_out ${PROJECT_BINARY_DIR}/packaging)
configure_file(${PROJECT_SOURCE_DIR}/packaging/${KINGSWAY_APP_ID}.metainfo.xml.in
               ${packaging_out}/${KINGSWAY_APP_ID}.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright ${packaging_out}/copyright @ONLY)
foreach(page kingsway.6 kingsway-levels.6 changelog)
  if(page STREQUAL "changelog")
    configure_file(${KINGSWAY_CHANGELOG} ${packaging_out}/changelog @ONLY)
  else()
    configure_file(${PROJECT_SOURCE_DIR}/packaging/${page}.in ${packaging_out}/${page} @ONLY)
  endif()
  execute_process(COMMAND gzip -9nc INPUT_FILE ${packaging_out}/${page}
                  OUTPUT_FILE ${packaging_out}/${page}.gz RESULT_VARIABLE gzip_result)
  if(NOT gzip_result EQUAL 0)
    message(FATAL_ERROR "gzip could not compress ${page}")
  endif()
endforeach()

install(TARGETS kingsway kingsway-levels RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${KINGSWAY_DATA_INSTALL_DIR}
        PATTERN levels_test EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${KINGSWAY_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging_out}/${KINGSWAY_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${KINGSWAY_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${packaging_out}/kingsway.6.gz ${packaging_out}/kingsway-levels.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${packaging_out}/copyright ${packaging_out}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kingsway)

set(CPACK_PACKAGE_NAME "kingsway")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Quillmoor")
set(CPACK_PACKAGE_CONTACT "${KINGSWAY_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "chess puzzle: clear the king's way to the goal")
# One paragraph, in lines that fit a terminal: CPack indents each line for the control file.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Each level is a small board with holes, one goal tile, a king and a few other\n"
    "pieces. Move the pieces by their chess rules, without captures, until the king\n"
    "can walk to the goal. Trigger tiles slide blocks of the board about, carrying\n"
    "the pieces on them. The board can be flat or in 3D; undo, redo and hints help,\n"
    "and the game speaks six languages.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KINGSWAY_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${KINGSWAY_HOMEPAGE}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the binaries link come from what they link against. Not found that way:
# the GL libraries libepoxy opens at run time (GLX on X11, EGL on Wayland), and the
# system's DejaVu fonts that the package's font files point to.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, fonts-dejavu-core")
# Debian's layout for the package alone: see the script.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/DebianLayout.cmake)
include(CPack)
