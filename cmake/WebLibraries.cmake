# The libraries of the web build: fmt and spdlog (and SDL for the page) built for
# WebAssembly by scripts/web-libs.sh into KINGSWAY_WEB_LIBS; the header-only ones are the
# system's headers, seen through a folder of their own so that no other system header is.
set(KINGSWAY_WEB_LIBS "" CACHE PATH "The prefix scripts/web-libs.sh built the web libraries into")
if(NOT EXISTS "${KINGSWAY_WEB_LIBS}/.complete")
  message(FATAL_ERROR "KINGSWAY_WEB_LIBS must name a prefix from scripts/web-libs.sh build")
endif()
find_package(fmt REQUIRED PATHS "${KINGSWAY_WEB_LIBS}/lib/cmake/fmt" NO_DEFAULT_PATH
             NO_CMAKE_FIND_ROOT_PATH)
find_package(spdlog REQUIRED PATHS "${KINGSWAY_WEB_LIBS}/lib/cmake/spdlog" NO_DEFAULT_PATH
             NO_CMAKE_FIND_ROOT_PATH)

set(KINGSWAY_WEB_HEADERS "${CMAKE_CURRENT_BINARY_DIR}/web_headers")
file(MAKE_DIRECTORY "${KINGSWAY_WEB_HEADERS}")
foreach(header_dir nlohmann glm)
  if(NOT EXISTS "${KINGSWAY_WEB_HEADERS}/${header_dir}")
    file(CREATE_LINK "/usr/include/${header_dir}" "${KINGSWAY_WEB_HEADERS}/${header_dir}" SYMBOLIC)
  endif()
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${KINGSWAY_WEB_HEADERS}")
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm INTERFACE "${KINGSWAY_WEB_HEADERS}")

# The game throws and catches: exceptions on, everywhere (they are off by default here).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Debian's emscripten runs its JavaScript tools (acorn) through node's module path.
set(ENV{NODE_PATH} "/usr/share/nodejs")
