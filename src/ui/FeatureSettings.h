#pragma once

#include <string>

// Stored switches of the features panel: aids a player may turn off. Each is an int 1 or 0
// in the preferences store, on when nothing is stored, like the game's other switches.
class FeatureSettings {
public:
    static inline const std::string MOVE_DOTS = "SettingsMoveDots";
    static inline const std::string SELECTION_SQUARE = "SettingsSelectionSquare";

    static bool Get(const std::string& key);
    static void Set(const std::string& key, bool on);

    static bool MoveDots() { return Get(MOVE_DOTS); }
    static bool SelectionSquare() { return Get(SELECTION_SQUARE); }
};
