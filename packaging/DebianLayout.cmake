# CPack runs this on the staged files of a package before it packs them. The Debian package
# follows Debian's layout: the game and its level tool in /usr/games, and
# the DejaVu fonts as links to the system's copy, which the package depends on, rather
# than a second copy of the same files. The game finds its data from either folder, since
# both sit beside share/.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr")
file(MAKE_DIRECTORY "${usr}/games")
foreach(program kingsway kingsway-levels)
  file(RENAME "${usr}/bin/${program}" "${usr}/games/${program}")
endforeach()
file(REMOVE_RECURSE "${usr}/bin")
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  file(REMOVE "${usr}/share/kingsway/fonts/${font}")
  file(CREATE_LINK "../../fonts/truetype/dejavu/${font}" "${usr}/share/kingsway/fonts/${font}"
       SYMBOLIC)
endforeach()
# Their licence is in the package's copyright file.
file(REMOVE "${usr}/share/kingsway/fonts/LICENSE-DejaVu.txt")
