#include "screens/settings/SettingsMenuPanel.h"

#include <algorithm>

#include "ui/ControlIds.h"
#include "ui/PanelKit.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/VerticalLayout.h"
#include "screens/settings/BoardCover.h"
#include "screens/settings/CardColumns.h"
#include "ui/ClickAction.h"
#include "screens/settings/FeaturesMenu.h"
#include "ui/FitCardToScreen.h"
#include "screens/settings/FullscreenToggle.h"
#include "ui/ScrollBarLook.h"
#include "screens/settings/SettingsMenu.h"
#include "screens/settings/SoundSettings.h"
#include "ui/SectionMarker.h"
#include "ui/SpriteToggle.h"

using namespace panel;

namespace {

// The card's rows are a little lower than a panel's, and closer together, so that with
// Sound open they all fit between the top corner buttons and the bottom ones on a
// landscape screen (where the card reaches over Undo's column and must end above it).
constexpr float kRowHeight = 96.0f;
constexpr float kRowGap = 10.0f;

// A row that opens a sub-panel below it, marked with a small triangle on its right that
// turns with the sub-panel (`section`, bound once the sub-panel is built).
Button& AddSectionRow(SceneObject& list, const std::string& name, const char* id,
                      const std::string& icon, const std::string& key) {
    Row row = AddRow(list, name, id, icon, key, kRowHeight);
    Image& open =
        AddIcon(*row.object, "Open", {{1.0f, 0.5f}, {1.0f, 0.5f}, {-40.0f, 0.0f}, {34.0f, 34.0f}},
                Theme::iconOpen, Theme::muted);
    open.rectTransform()->pivot = {1.0f, 0.5f};
    auto* marker = row.object->AddComponent<SectionMarker>();
    marker->marker = &open;
    marker->shut = Theme::iconOpen;
    marker->open = Theme::iconOpened;
    return *row.button;
}

void BindMarker(Button& row, const CanvasGroup* section) {
    if (auto* marker = row.gameObject().GetComponent<SectionMarker>()) marker->section = section;
}

}  // namespace

SettingsMenuPanel BuildSettingsMenu(SceneObject& canvas, RectTransform* toggle) {
    SettingsMenuPanel panel;
    SceneObject& root = Stretched(canvas, "SettingsMenu");

    // Over the board where the card would cut it (placed by BoardCover); under the card.
    SceneObject& cover = root.CreateChild("BoardCover");
    RectTransform& coverRect = AddRect(cover, {{0.0f, 0.0f}, {0.0f, 0.0f}, {}, {0.0f, 0.0f}});
    AddImage(cover, Theme::cover, 0.0f);
    panel.coverGroup = &HiddenGroup(cover);

    // A card under the HUD's top left corner, where its button is, as tall as its open rows
    // where there is room; the rows scroll inside it where there is not.
    SceneObject& card = root.CreateChild("Card");
    panel.card = &AddRect(card, {{0.0f, 0.0f}, {0.0f, 0.0f}, {32.0f, 176.0f}, {660.0f, 400.0f}});
    AddImage(card, Theme::card, 40.0f);
    panel.group = &HiddenGroup(card);
    auto* scroll = card.AddComponent<ScrollView>();
    scroll->scrollSensitivity = 80.0f;
    SceneObject& rows = card.CreateChild("Rows");
    auto* rowsRect = rows.AddComponent<RectTransform>();
    rowsRect->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    rowsRect->pivot = {0.5f, 0.0f};
    rowsRect->sizeDelta = {0.0f, 400.0f};
    scroll->content = ObjectRef<RectTransform>(rowsRect);
    auto* layout = rows.AddComponent<VerticalLayout>();
    layout->padding = {22.0f, 16.0f};
    layout->spacing = kRowGap;
    panel.list = &rows;
    SceneObject& list = rows;

    Label& title = AddText(list, "Title", {{0.5f, 0.0f}, {0.5f, 0.0f}, {}, {100.0f, 64.0f}}, 50.0f,
                           Theme::ink, true, "settings_title");
    title.wrap = false;

    // The rows in two groups, one under the other or side by side (CardColumns).
    SceneObject& columns = list.CreateChild("Columns");
    AddRect(columns, {{0.5f, 0.0f}, {0.5f, 0.0f}, {}, {100.0f, 100.0f}});
    auto group = [&columns](const char* name) -> SceneObject& {
        SceneObject& o = columns.CreateChild(name);
        AddRect(o, {{0.0f, 0.0f}, {1.0f, 0.0f}, {}, {0.0f, 100.0f}});
        auto* rowsLayout = o.AddComponent<VerticalLayout>();
        rowsLayout->spacing = kRowGap;
        return o;
    };
    SceneObject& first = group("First");
    SceneObject& second = group("Second");

    panel.soundButton = &AddSectionRow(first, "SoundRow", ControlIds::kSoundToggle, Theme::iconMusic,
                                       "settings_sound");
    panel.sound = BuildSoundSettings(first);
    BindMarker(*panel.soundButton, panel.sound.group);
    panel.featuresButton = &AddSectionRow(second, "FeaturesRow", ControlIds::kFeaturesToggle,
                                          Theme::iconFeatures, "settings_features");
    panel.features = BuildFeaturesMenu(second);
    BindMarker(*panel.featuresButton, panel.features.group);

    // The full-screen row: the whole row is the switch's button.
    Row screen = AddRow(second, "FullscreenRow", ControlIds::kFullscreen, Theme::iconScreen,
                        "settings_fullscreen", kRowHeight);
    Switch screenSwitch = AddRowSwitch(*screen.object, "Switch", nullptr);
    panel.fullscreenButton = screen.button;
    panel.fullscreen = screenSwitch.icon->gameObject().AddComponent<FullscreenToggle>();

    // The language row names the active language; it closes the menu and opens the
    // language panel (wired by the composer, which builds that panel).
    Row language = AddRow(second, "LanguageRow", ControlIds::kHudLanguage, Theme::iconLanguage,
                          "settings_language", kRowHeight);
    Label& current = AddText(*language.object, "Current",
                             {{1.0f, 0.5f}, {1.0f, 0.5f}, {-40.0f, 0.0f}, {230.0f, 80.0f}}, 38.0f,
                             Theme::gold, true, "language_current");
    current.alignment = TextAnchor::MiddleRight;
    current.rectTransform()->pivot = {1.0f, 0.5f};
    panel.languageButton = language.button;

    // A thin bar on the card's right edge says when there is more to scroll to.
    constexpr float kBar = 8.0f;
    SceneObject& track = card.CreateChild("ScrollBar");
    auto* trackRect = track.AddComponent<RectTransform>();
    trackRect->SetAnchors({1.0f, 0.0f}, {1.0f, 1.0f});
    trackRect->pivot = {1.0f, 0.5f};
    trackRect->sizeDelta = {kBar, -40.0f};
    trackRect->anchoredPosition = {-6.0f, 0.0f};
    AddImage(track, Theme::section, kBar * 0.5f, false);
    SceneObject& thumb = track.CreateChild("Thumb");
    RectTransform& thumbRect = AddRect(thumb, {{0.5f, 0.0f}, {0.5f, 0.0f}, {}, {kBar, 100.0f}});
    AddImage(thumb, Theme::gold, kBar * 0.5f, false);
    auto* bar = root.AddComponent<ScrollBarLook>();
    bar->view = scroll;
    bar->track = trackRect;
    bar->thumb = &thumbRect;
    bar->barWidth = kBar;

    panel.fit = root.AddComponent<FitCardToScreen>();
    panel.fit->card = panel.card;
    panel.fit->content = rowsRect;
    panel.fit->scroll = scroll;
    panel.fit->lists = {&first, &second};

    panel.columns = columns.AddComponent<CardColumns>();
    panel.columns->card = panel.card;
    panel.columns->fit = panel.fit;
    panel.columns->content = rowsRect;
    panel.columns->first = first.GetComponent<RectTransform>();
    panel.columns->second = second.GetComponent<RectTransform>();
    panel.columns->spacing = kRowGap;
    panel.columns->narrow = panel.card->sizeDelta.x;
    panel.columns->inset = 2.0f * layout->padding.x;

    panel.cover = root.AddComponent<BoardCover>();
    panel.cover->card = panel.card;
    panel.cover->cardGroup = panel.group;
    panel.cover->cover = &coverRect;
    panel.cover->coverGroup = panel.coverGroup;

    panel.menu = root.AddComponent<SettingsMenu>();
    panel.menu->menuTransform = panel.card;
    panel.menu->soundSettingMenu = panel.sound.settings;
    panel.menu->menuCanvasGroup = panel.group;
    panel.menu->featuresMenuTransform = panel.features.list->GetComponent<RectTransform>();
    panel.menu->toggleTransform = toggle;
    panel.cover->menu = panel.menu;

    ObjectRef<SoundSettings> sound(panel.sound.settings);
    ClickAction::Bind(*panel.soundButton, [sound] {
        if (SoundSettings* s = sound.Get()) s->Toggle();
    });
    ObjectRef<FeaturesMenu> features(panel.features.menu);
    ClickAction::Bind(*panel.featuresButton, [features] {
        if (FeaturesMenu* f = features.Get()) f->Toggle();
    });
    // The language row opens the language panel over the menu (its own binding), and the
    // menu shows again when that panel closes.
    ObjectRef<FullscreenToggle> fullscreen(panel.fullscreen);
    ClickAction::Bind(*panel.fullscreenButton, [fullscreen] {
        if (FullscreenToggle* f = fullscreen.Get()) f->Toggle();
    });
    return panel;
}
