#include "screens/levels/LevelSelectorPanel.h"

#include <algorithm>

#include "ui/ControlIds.h"
#include "ui/PanelKit.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ControlId.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/ScrollView.h"
#include "ui/ClickAction.h"
#include "screens/levels/FitLevelCard.h"
#include "screens/levels/LevelButton.h"
#include "screens/levels/LevelSelector.h"
#include "screens/levels/LevelStars.h"
#include "ui/ScrollBarLook.h"
#include "screens/levels/StarTotal.h"

using namespace panel;

namespace {

constexpr float kGridWidth = 5 * 240.0f;  // five cells of 240 units a row
constexpr float kSideMargin = 40.0f;
constexpr float kHeaderHeight = 150.0f;
constexpr float kBarWidth = 12.0f;

// One level's button: the number, a lock on locked levels and a crown on the level that
// is on the board. The lower part is left free for later marks.
SceneObject& MakeLevelButton(SceneObject& parent) {
    SceneObject& o = parent.CreateChild("LevelButton");
    AddRect(o, {{0.0f, 0.0f}, {0.0f, 0.0f}, {}, {200.0f, 200.0f}});
    AddImage(o, ColorRGBA::White(), 40.0f);
    auto* button = o.AddComponent<Button>();
    button->normalColor = Theme::levelNormal;
    button->highlightedColor = Theme::levelHighlighted;
    button->pressedColor = Theme::levelPressed;
    button->disabledColor = Theme::levelDisabled;
    o.AddComponent<ControlId>("");

    // Top to bottom: the crown, the number, the lock or the stars, each in a band of its
    // own, so the crown never reaches into a number of two or three digits.
    SceneObject& number = o.CreateChild("Number");
    AddRect(number, {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 46.0f}, {190.0f, 92.0f}});
    auto* text = number.AddComponent<RichTextLabel>();
    text->fontSize = 76.0f;
    text->bold = true;
    text->raycastTarget = false;
    text->wrap = false;

    // A padlock drawn from a shackle glyph over a rounded body.
    SceneObject& lock = o.CreateChild("Lock");
    AddRect(lock, {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -14.0f}, {34.0f, 44.0f}});
    AddIcon(lock, "Shackle", {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {22.0f, 22.0f}}, "\u2229",
            Theme::ink);
    SceneObject& body = lock.CreateChild("Body");
    AddRect(body, {{0.5f, 1.0f}, {0.5f, 1.0f}, {}, {34.0f, 26.0f}});
    AddImage(body, Theme::ink, 6.0f, false);

    SceneObject& crown = o.CreateChild("Current");
    AddRect(crown, {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 6.0f}, {40.0f, 40.0f}});
    AddIcon(crown, "Crown", {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {38.0f, 38.0f}}, Theme::iconCrown,
            Theme::gold);
    crown.SetActive(false);

    // The best stars won on the level, where the lock would be (a level with stars is open).
    SceneObject& starsObject = o.CreateChild("Stars");
    AddRect(starsObject, {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -12.0f}, {180.0f, 50.0f}});
    auto* starsLabel = starsObject.AddComponent<Label>();
    starsLabel->fontSize = 40.0f;
    starsLabel->raycastTarget = false;
    starsLabel->wrap = false;
    starsObject.SetActive(false);

    auto* level = o.AddComponent<LevelButton>();
    level->text = text;
    level->button = button;
    level->lockMark = &lock;
    level->currentMark = &crown;
    level->idPrefix = ControlIds::kLevelPrefix;
    o.AddComponent<LevelStars>()->label = starsLabel;
    return o;
}

}  // namespace

LevelSelectorPanel BuildLevelSelector(SceneObject& canvas) {
    LevelSelectorPanel panel;
    SceneObject& root = Stretched(canvas, "LevelSelector");
    SceneObject& shown = Stretched(root, "Panel");
    // Covers the HUD, so none of its words read around the card, and takes the presses
    // there: a press on the HUD's levels button too only closes the panel.
    AddImage(shown, Theme::cover);
    panel.group = shown.AddComponent<CanvasGroup>();

    SceneObject& card = shown.CreateChild("Card");
    panel.card = &AddRect(card, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 70.0f}, {1360.0f, 1000.0f}});
    AddImage(card, Theme::card, 48.0f);

    Label& title =
        AddText(card, "Title", {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 36.0f}, {800.0f, 90.0f}}, 64.0f,
                Theme::ink, true, "settings_levels");
    title.wrap = false;
    // The stars won over all levels, under the title.
    Label& stars =
        AddText(card, "Stars", {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 112.0f}, {800.0f, 40.0f}}, 32.0f,
                Theme::gold, false, "");
    stars.wrap = false;

    SceneObject& close = card.CreateChild("Close");
    AddRect(close, {{1.0f, 0.0f}, {1.0f, 0.0f}, {-30.0f, 30.0f}, {100.0f, 100.0f}});
    AddImage(close, Theme::row, 50.0f);
    panel.closeButton = close.AddComponent<Button>();
    close.AddComponent<ControlId>(ControlIds::kLevelsClose);
    AddIcon(close, "Icon", {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {38.0f, 38.0f}}, Theme::iconClose,
            Theme::ink);

    SceneObject& viewport = card.CreateChild("Viewport");
    auto* viewRect = viewport.AddComponent<RectTransform>();
    viewRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    viewRect->sizeDelta = {-2.0f * kSideMargin, -(kHeaderHeight + kSideMargin)};
    viewRect->anchoredPosition = {0.0f, (kHeaderHeight - kSideMargin) * 0.5f};
    AddImage(viewport, {0.0f, 0.0f, 0.0f, 0.0f});  // catches drags between the buttons
    auto* scroll = viewport.AddComponent<ScrollView>();
    scroll->scrollSensitivity = 120.0f;

    SceneObject& content = viewport.CreateChild("Content");
    panel.content =
        &AddRect(content, {{0.5f, 0.0f}, {0.5f, 0.0f}, {-kBarWidth, 0.0f}, {kGridWidth, 240.0f}});
    auto* grid = content.AddComponent<GridLayout>();
    grid->cellSize = {200.0f, 200.0f};
    grid->spacing = {40.0f, 40.0f};
    grid->columns = 5;
    grid->padding = {20.0f, 20.0f};
    scroll->content = ObjectRef<RectTransform>(panel.content);

    SceneObject& track = card.CreateChild("ScrollBar");
    auto* trackRect = track.AddComponent<RectTransform>();
    trackRect->SetAnchors({1.0f, 0.0f}, {1.0f, 1.0f});
    trackRect->pivot = {1.0f, 0.5f};
    trackRect->sizeDelta = {kBarWidth, -(kHeaderHeight + kSideMargin + 20.0f)};
    trackRect->anchoredPosition = {-kSideMargin * 0.5f, (kHeaderHeight - kSideMargin) * 0.5f};
    AddImage(track, Theme::section, kBarWidth * 0.5f, false);
    SceneObject& thumb = track.CreateChild("Thumb");
    RectTransform& thumbRect =
        AddRect(thumb, {{0.5f, 0.0f}, {0.5f, 0.0f}, {}, {kBarWidth, 100.0f}});
    AddImage(thumb, Theme::gold, kBarWidth * 0.5f, false);
    auto* bar = root.AddComponent<ScrollBarLook>();
    bar->view = scroll;
    bar->track = trackRect;
    bar->thumb = &thumbRect;
    bar->barWidth = kBarWidth;

    auto* fit = panel.fit = root.AddComponent<FitLevelCard>();
    fit->card = panel.card;
    fit->content = panel.content;
    fit->gridWidth = kGridWidth;
    fit->sideMargin = kSideMargin;
    fit->barWidth = kBarWidth;
    fit->header = kHeaderHeight;
    fit->title = title.rectTransform();
    fit->stars = stars.rectTransform();
    fit->viewport = viewRect;
    fit->track = trackRect;

    panel.selector = root.AddComponent<LevelSelector>();
    panel.selector->canvasGroup = panel.group;
    panel.selector->levelButtonTemplate = MakeLevelButton;
    panel.selector->levelContainerTransform = panel.content;
    panel.selector->levelSelectorTransform = panel.card;
    panel.selector->scrollRect = scroll;
    auto* total = root.AddComponent<StarTotal>();
    total->selector = panel.selector;
    total->label = &stars;
    ObjectRef<LevelSelector> selector(panel.selector);
    ClickAction::Bind(*panel.closeButton, [selector] {
        if (LevelSelector* s = selector.Get()) s->ToggleLevelSelector();
    });
    return panel;
}
