#include "app/Screens.h"

#include "app/CameraManager.h"
#include "ui/PanelKit.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/ClickAction.h"
#include "ui/FitCardToScreen.h"
#include "screens/levels/FitLevelCard.h"
#include "screens/intro/Intro.h"
#include "screens/levels/LevelSelector.h"
#include "screens/MenuKeys.h"
#include "screens/settings/FullscreenToggle.h"
#include "ui/PanelStack.h"
#include "screens/hud/UIManager.h"

Screens BuildScreens(SceneObject& root) {
    Screens s;
    root.GetScene().Build([&] {
        s.root = &root.CreateChild("Screens");
        // First, so it is in place before any panel opens.
        s.panels = s.root->CreateChild("PanelStack").AddComponent<PanelStack>();
        s.hudCanvas = &panel::MakeCanvas(*s.root, "HudCanvas", Screens::kHudSortOrder);
        s.hud = BuildHud(s.hudCanvas->gameObject());

        s.menuCanvas = &panel::MakeCanvas(*s.root, "MenuCanvas", Screens::kMenuSortOrder);
        s.levels = BuildLevelSelector(s.menuCanvas->gameObject());
        s.settings =
            BuildSettingsMenu(s.menuCanvas->gameObject(),
                              s.hud.settingsButton->gameObject().GetComponent<RectTransform>());

        // The menus keep clear of the HUD's bottom buttons and the ad banner under them.
        if (s.settings.fit && s.hud.undoButton)
            s.settings.fit->floor = s.hud.undoButton->gameObject().GetComponent<RectTransform>();
        if (s.levels.fit && s.hud.group)
            s.levels.fit->area = s.hud.group->gameObject().GetComponent<RectTransform>();

        s.overlayCanvas = &panel::MakeCanvas(*s.root, "OverlayCanvas", Screens::kOverlaySortOrder);
        SceneObject& overlay = s.overlayCanvas->gameObject();
        // Later siblings draw on top: the intro covers the outro, consent covers both.
        s.loading = BuildLoading(overlay);
        s.outro = BuildOutro(overlay);
        s.intro = BuildIntro(overlay);
        s.consent = BuildConsent(overlay);
        s.intro.intro->gdprContainer = s.consent.group;
        s.intro.intro->consentCard = s.consent.card;

        // Before the UI manager: the language is applied on the selector's first frame,
        // which the manager's first frame then finds in place.
        s.language = BuildLanguagePanel(s.menuCanvas->gameObject(), s.settings.languageButton);
        s.editor = BuildEditorScreens(s.menuCanvas->gameObject(), s.hudCanvas->gameObject(), s.levels);
        s.puzzles = BuildPuzzleScreens(s.menuCanvas->gameObject(), s.levels, s.editor.editor);

        // Its own object: the manager becomes a root object when it wakes, and must not
        // take a canvas with it.
        SceneObject& manager = s.root->CreateChild("UIManager");
        s.uiManager = manager.AddComponent<UIManager>();
        s.uiManager->uiCanvasGroup = s.hud.group;
        s.uiManager->levelInfo = s.hud.levelInfo;
        s.uiManager->loadingPanel = s.loading.loading;
        s.uiManager->levelTxtKey = "level_label";
        s.uiManager->settingsMenu = s.settings.menu;
        ObjectRef<UIManager> ui(s.uiManager);
        ClickAction::Bind(*s.hud.settingsButton, [ui] {
            if (UIManager* u = ui.Get()) u->ToggleMenuStatus();
        });
        auto* keys = manager.AddComponent<MenuKeys>();
        keys->levelSelector = s.levels.selector;
        keys->settingsMenu = s.settings.menu;
        keys->fullscreenToggle = s.settings.fullscreen;
        if (s.settings.fullscreen)
            s.settings.fullscreen->applyMode = [](bool fullscreen) {
                if (!CameraManager::Instance) return;
                if (fullscreen)
                    CameraManager::Instance->SetFullscreen();
                else
                    CameraManager::Instance->SetWindowed();
            };
        ObjectRef<LevelSelector> selector(s.levels.selector);
        ClickAction::Bind(*s.hud.levelsButton, [selector] {
            if (LevelSelector* l = selector.Get()) l->ToggleLevelSelector();
        });
    });
    return s;
}
