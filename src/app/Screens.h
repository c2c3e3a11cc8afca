#pragma once

#include "app/screens/LanguagePanel.h"

// Builds the game's screens under a root object: the HUD, the loading panel, the intro,
// the consent panel and the outro, with their controllers wired to them. Layout is in
// canvas units (1080x1920 portrait, 1920x1080 landscape). The intro, consent, outro and
// loading panels start hidden; the HUD starts visible and UIManager hides it on its
// first frame unless play-testing.

#include "app/screens/MenuPanels.h"

class Button;
class Canvas;
class CanvasGroup;
class Image;
class Label;
class RectTransform;
class RichTextLabel;
class SceneObject;
class UIManager;
class Loading;
class Intro;
class Outro;
namespace Quillmoor::GDPR {
class QM_GDPR;
}

struct HudPanel {
    CanvasGroup* group = nullptr;
    RichTextLabel* levelInfo = nullptr;
    // Left for the board controller to wire (undo, redo, restart).
    Button* undoButton = nullptr;
    Button* redoButton = nullptr;
    Button* restartButton = nullptr;
    // Round buttons in the top left corner, beside the level label: levels at the edge,
    // settings next to it (the hint has the top right corner).
    Button* levelsButton = nullptr;
    Button* settingsButton = nullptr;
};

struct LoadingPanel {
    Loading* loading = nullptr;
    CanvasGroup* group = nullptr;
    Label* levelLabel = nullptr;
    RectTransform* growing = nullptr;
};

struct IntroScreen {
    Intro* intro = nullptr;
    CanvasGroup* group = nullptr;
    Button* button = nullptr;  // the whole screen
    Image* logo = nullptr;
    Label* title = nullptr;
    Label* subtitle = nullptr;
};

struct ConsentPanel {
    CanvasGroup* group = nullptr;  // the backdrop the intro fades
    Quillmoor::GDPR::QM_GDPR* gdpr = nullptr;
    Button* acceptButton = nullptr;
    Label* text = nullptr;
};

struct OutroScreen {
    Outro* outro = nullptr;
    CanvasGroup* group = nullptr;
    Button* button = nullptr;  // the whole screen
    Label* text = nullptr;
};

struct Screens {
    SceneObject* root = nullptr;
    // The HUD sits low (sort order kHudSortOrder) so menus can open over it; loading,
    // intro, consent and outro cover everything (kOverlaySortOrder).
    Canvas* hudCanvas = nullptr;
    Canvas* overlayCanvas = nullptr;
    Canvas* menuCanvas = nullptr;  // the level selector and the settings menu, over the HUD
    UIManager* uiManager = nullptr;
    HudPanel hud;
    LevelSelectorPanel levels;
    SettingsPanel settings;
    LoadingPanel loading;
    IntroScreen intro;
    ConsentPanel consent;
    OutroScreen outro;
    LanguagePanel language;  // opened from the settings menu

    static constexpr int kHudSortOrder = 0;
    static constexpr int kMenuSortOrder = 50;
    static constexpr int kOverlaySortOrder = 100;
};

// Builds everything under `root`; the behaviours wake once the whole tree is built.
Screens BuildScreens(SceneObject& root);
