# The web build's programs. kingsway_headless.js is the headless game under node, reading
# and writing the real file system: the end-to-end scripts run on it as on the native game.
add_executable(kingsway_headless src/app/web/NodeHeadlessMain.cpp)
target_compile_options(kingsway_headless PRIVATE ${KINGSWAY_WARNINGS})
target_link_libraries(kingsway_headless PRIVATE kingsway_lib)
target_link_options(kingsway_headless PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
                    -sENVIRONMENT=node -sEXIT_RUNTIME=1 -sTOTAL_STACK=4MB)
# assets/ next to the program, as in the native build tree.
if(NOT EXISTS "${CMAKE_CURRENT_BINARY_DIR}/assets")
  file(CREATE_LINK "${PROJECT_SOURCE_DIR}/assets" "${CMAKE_CURRENT_BINARY_DIR}/assets" SYMBOLIC)
endif()

# The game in a page. SDL and its libraries are linked from the prefix by their full paths
# (a bare -lSDL2 would name emscripten's own port, which it would download).
set(KINGSWAY_WEB_SDL_ARCHIVES)
foreach(archive SDL2_ttf freetype SDL2_mixer SDL2_image SDL2)
  set(path "${KINGSWAY_WEB_LIBS}/lib/lib${archive}.a")
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "${path} is missing: rebuild the web libraries (scripts/web-libs.sh build)")
  endif()
  list(APPEND KINGSWAY_WEB_SDL_ARCHIVES "${path}")
endforeach()
add_library(kingsway_web_sdl INTERFACE)
target_include_directories(kingsway_web_sdl INTERFACE "${KINGSWAY_WEB_LIBS}/include/SDL2"
                           "${KINGSWAY_WEB_LIBS}/include")
target_link_libraries(kingsway_web_sdl INTERFACE ${KINGSWAY_WEB_SDL_ARCHIVES})

# The page's game (src/app/web) over the browser backend and the SDL platform's parts that
# serve a page too: input, fonts, GL passes, sound. The window, its X11 present and the
# desktop's paths are the desktop's.
file(GLOB_RECURSE KINGSWAY_WEB_PLATFORM_SOURCES CONFIGURE_DEPENDS
  src/platform/sdl/render/*.cpp src/platform/sdl/audio/*.cpp src/platform/web/*.cpp
  src/app/web/*.cpp)
list(APPEND KINGSWAY_WEB_PLATFORM_SOURCES src/platform/sdl/SdlInput.cpp
  src/platform/sdl/SdlControllers.cpp src/platform/sdl/SdlSystem.cpp
  src/platform/sdl/SdlTextMeasurer.cpp)
list(FILTER KINGSWAY_WEB_PLATFORM_SOURCES EXCLUDE REGEX ".*/NodeHeadlessMain\\.cpp$")
add_executable(kingsway_page ${KINGSWAY_WEB_PLATFORM_SOURCES})
set_target_properties(kingsway_page PROPERTIES OUTPUT_NAME kingsway)
target_compile_options(kingsway_page PRIVATE ${KINGSWAY_WARNINGS})
target_link_libraries(kingsway_page PRIVATE kingsway_lib kingsway_web_sdl)
# A self-built SDL asks for two of emscripten's JavaScript helpers by name; the '$' in
# their names goes through a response file, past Ninja's quoting.
file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/web_link.rsp"
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['$autoResumeAudioContext','$dynCall']\n")
target_link_options(kingsway_page PRIVATE
  "@${CMAKE_CURRENT_BINARY_DIR}/web_link.rsp"
  -O2 -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=4MB
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  -lidbfs.js
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  "SHELL:--exclude-file ${PROJECT_SOURCE_DIR}/assets/levels_test"
  "SHELL:--exclude-file ${PROJECT_SOURCE_DIR}/assets/audio")
set_property(TARGET kingsway_page APPEND PROPERTY LINK_DEPENDS
  "${PROJECT_SOURCE_DIR}/assets/levels.json" "${PROJECT_SOURCE_DIR}/assets/scene.json")

# The site: the page, the program and its data, and how large each file is (the page's
# progress bar). Any static file host serves the folder as it is.
file(GLOB KINGSWAY_WEB_PAGE CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/*)
add_custom_target(kingsway_site ALL
  COMMAND ${CMAKE_COMMAND} -DOUT=${CMAKE_CURRENT_BINARY_DIR}/site
          -DPAGE=${PROJECT_SOURCE_DIR}/web -DBUILD=${CMAKE_CURRENT_BINARY_DIR}
          -DAUDIO=${PROJECT_SOURCE_DIR}/assets/audio
          -P ${PROJECT_SOURCE_DIR}/cmake/WebSite.cmake
  DEPENDS kingsway_page ${KINGSWAY_WEB_PAGE}
  SOURCES ${KINGSWAY_WEB_PAGE}
  VERBATIM)
