# The web build's programs. kingsway_headless.js is the headless game under node, reading
# and writing the real file system: the end-to-end scripts run on it as on the native game.
add_executable(kingsway_headless src/platform/web/NodeHeadlessMain.cpp)
target_compile_options(kingsway_headless PRIVATE ${KINGSWAY_WARNINGS})
target_link_libraries(kingsway_headless PRIVATE kingsway_lib)
target_link_options(kingsway_headless PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
                    -sENVIRONMENT=node -sEXIT_RUNTIME=1 -sTOTAL_STACK=4MB)
# assets/ next to the program, as in the native build tree.
if(NOT EXISTS "${CMAKE_CURRENT_BINARY_DIR}/assets")
  file(CREATE_LINK "${PROJECT_SOURCE_DIR}/assets" "${CMAKE_CURRENT_BINARY_DIR}/assets" SYMBOLIC)
endif()
