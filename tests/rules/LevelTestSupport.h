#pragma once

#include <string>

#include "level/FileUtils.h"
#include "level/LevelCollection.h"

namespace level_test {

// A level record from its JSON text, read the way the game reads the level file.
inline LevelModel Level(const std::string& json) {
    const auto collection =
        FileUtils::LoadJsonFile<LevelCollection>("{\"levels\": [" + json + "]}", "test");
    return collection.levels.front();
}

inline std::string Fixture(const std::string& name) {
    return std::string(KINGSWAY_SOURCE_DIR) + "/tests/rules/fixtures/" + name;
}

}  // namespace level_test
