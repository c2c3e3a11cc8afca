#pragma once

// Composes the game's screens under a root object: the HUD, the menus (level selector,
// settings, language), the loading panel, the intro, the consent panel and the outro, each
// built by its own builder in app/screens, and wires them to their controllers. The
// intro, consent, outro and loading panels start hidden; the HUD starts visible and
// UIManager hides it on its first frame unless play-testing.

#include "screens/consent/ConsentPanel.h"
#include "screens/editor/EditorScreens.h"
#include "screens/puzzles/PuzzleScreens.h"
#include "screens/hud/HudPanel.h"
#include "screens/intro/IntroScreen.h"
#include "screens/language/LanguagePanel.h"
#include "screens/levels/LevelSelectorPanel.h"
#include "screens/loading/LoadingPanel.h"
#include "screens/outro/OutroScreen.h"
#include "screens/settings/SettingsMenuPanel.h"

class Canvas;
class PanelStack;
class SceneObject;
class UIManager;

struct Screens {
    SceneObject* root = nullptr;
    // The HUD sits low (sort order kHudSortOrder) so menus can open over it; loading,
    // intro, consent and outro cover everything (kOverlaySortOrder).
    Canvas* hudCanvas = nullptr;
    Canvas* overlayCanvas = nullptr;
    Canvas* menuCanvas = nullptr;  // the level selector and the settings menu, over the HUD
    UIManager* uiManager = nullptr;
    PanelStack* panels = nullptr;  // what is on top
    HudPanel hud;
    LevelSelectorPanel levels;
    SettingsMenuPanel settings;
    LoadingPanel loading;
    IntroScreen intro;
    ConsentPanel consent;
    OutroScreen outro;
    LanguagePanel language;  // opened from the settings menu
    EditorScreens editor;    // the level editor and My levels, from the level selector
    PuzzleScreens puzzles;   // fresh puzzles and the day's, from the level selector

    static constexpr int kHudSortOrder = 0;
    static constexpr int kMenuSortOrder = 50;
    static constexpr int kOverlaySortOrder = 100;
};

// Builds everything under `root`; the behaviours wake once the whole tree is built.
Screens BuildScreens(SceneObject& root);
