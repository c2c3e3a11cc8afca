#include "screens/hud/HudPanel.h"

#include "ui/ControlIds.h"
#include "ui/PanelKit.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"

using namespace panel;

HudPanel BuildHud(SceneObject& canvas) {
    HudPanel hud;
    SceneObject& root = Stretched(canvas, "Hud");
    hud.group = root.AddComponent<CanvasGroup>();

    SceneObject& pill = root.CreateChild("LevelPill");
    AddRect(pill, {kTop, kTop, {0.0f, 48.0f}, {520.0f, 112.0f}});
    AddImage(pill, Theme::cardSoft, 56.0f, false);
    hud.levelInfo = &AddText<RichTextLabel>(pill, "LevelInfo", {}, 56.0f, Theme::ink, true, "");
    hud.levelInfo->gameObject().GetComponent<RectTransform>()->Stretch();

    // The bottom buttons in a group of their own: the solved card takes their place while it
    // shows.
    SceneObject& bar = Stretched(root, "BottomBar");
    hud.bottomBar = bar.AddComponent<CanvasGroup>();
    // Wide enough for "Recommencer" and "Wiederholen" at their size; three of them still
    // fit a phone held upright.
    const float y = -56.0f;
    const Vec2 size{336.0f, 120.0f};
    hud.undoButton =
        &PillButton(bar, "Undo", ControlIds::kHudUndo, {kBottom, kBottom, {-346.0f, y}, size},
                    Theme::cardSoft, Theme::ink, 40.0f, "hud_undo");
    hud.restartButton =
        &PillButton(bar, "Restart", ControlIds::kHudRestart, {kBottom, kBottom, {0.0f, y}, size},
                    Theme::cardSoft, Theme::ink, 40.0f, "hud_restart");
    hud.redoButton =
        &PillButton(bar, "Redo", ControlIds::kHudRedo, {kBottom, kBottom, {346.0f, y}, size},
                    Theme::cardSoft, Theme::ink, 40.0f, "hud_redo");
    hud.levelsButton =
        &CornerButton(root, "Levels", ControlIds::kHudLevels, Theme::iconLevels, false, 0);
    hud.settingsButton =
        &CornerButton(root, "Settings", ControlIds::kHudSettings, Theme::iconGear, false, 1);
    return hud;
}
