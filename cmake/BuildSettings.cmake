# assets/build.json carries the version the game shows; it follows the project version
# set above. Rewritten only when they differ, so an unchanged file keeps its timestamp.
set(KINGSWAY_BUILD_SETTINGS ${PROJECT_SOURCE_DIR}/assets/build.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KINGSWAY_BUILD_SETTINGS})
if(EXISTS ${KINGSWAY_BUILD_SETTINGS})
  file(READ ${KINGSWAY_BUILD_SETTINGS} kingsway_settings)
  string(REGEX REPLACE "\"version\"[ \t]*:[ \t]*\"[^\"]*\"" "\"version\": \"${PROJECT_VERSION}\""
         kingsway_settings_new "${kingsway_settings}")
  if(NOT kingsway_settings_new STREQUAL kingsway_settings)
    file(WRITE ${KINGSWAY_BUILD_SETTINGS} "${kingsway_settings_new}")
    message(STATUS "assets/build.json: version set to ${PROJECT_VERSION}")
  endif()
else()
  message(WARNING "assets/build.json is missing: the game starts with its publisher services off")
endif()
