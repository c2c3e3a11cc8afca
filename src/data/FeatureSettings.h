#pragma once

#include <string>

// Stored switches of the features panel: aids a player may turn on or off. Each is an int 1
// or 0 in the preferences store, on when nothing is stored, like the game's other switches;
// the key help (number marks over the pieces) starts off, so the board stays clean for a
// player with a mouse.
class FeatureSettings {
public:
    static inline const std::string MOVE_DOTS = "SettingsMoveDots";
    static inline const std::string SELECTION_SQUARE = "SettingsSelectionSquare";
    static inline const std::string KEY_HELP = "SettingsKeyHelp";
    static inline const std::string TEACHING = "SettingsTeaching";

    static bool Get(const std::string& key);
    static void Set(const std::string& key, bool on);

    static bool MoveDots() { return Get(MOVE_DOTS); }
    static bool SelectionSquare() { return Get(SELECTION_SQUARE); }
    static bool KeyHelp() { return Get(KEY_HELP); }
    // The teaching line of the first levels and of each new idea.
    static bool Teaching() { return Get(TEACHING); }
};
