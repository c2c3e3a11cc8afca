/*
 * Builds the settings menu as one card of stacked rows and connects it to its controllers. Rows
 * and sub-panels are created first, since the menu controller and the click actions need pointers
 * to them. The returned struct hands those pointers to the caller, which still has to make the
 * language row open its panel. Presses on the rows reach the sound, features, full-screen and menu
 * controllers through the actions bound at the end.
 */
#include "app/screens/SettingsMenuPanel.h"

#include <algorithm>

#include "app/ControlIds.h"
#include "app/screens/PanelKit.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayout.h"
#include "ui/ClickAction.h"
#include "ui/FeaturesMenu.h"
#include "ui/FitCardToScreen.h"
#include "ui/FullscreenToggle.h"
#include "ui/SettingsMenu.h"
#include "ui/SoundSettings.h"
#include "ui/SpriteToggle.h"

using namespace panel;

namespace {

// A row that opens a sub-panel below it, marked with a small triangle on its right.
Button& AddSectionRow(SceneObject& list, const std::string& name, const char* id,
                      const std::string& icon, const std::string& key) {
    // The id must not be null: AddRow creates a button only for a row with an id, and the return
    // below dereferences it.
    Row row = AddRow(list, name, id, icon, key);
    AddIcon(*row.object, "Open", {{1.0f, 0.5f}, {1.0f, 0.5f}, {-40.0f, 0.0f}, {34.0f, 34.0f}},
            Theme::iconOpen, Theme::muted)
        .rectTransform()
        ->pivot = {1.0f, 0.5f};
    return *row.button;
}

}  // namespace

SettingsMenuPanel BuildSettingsMenu(SceneObject& canvas, RectTransform* toggle) {
    SettingsMenuPanel panel;
    SceneObject& root = Stretched(canvas, "SettingsMenu");

    // A card under the HUD's top left corner, where its button is, as tall as its open rows.
    SceneObject& card = root.CreateChild("Card");
    // Anchor and pivot share the same corner, so the position is the card's offset from that
    // corner of the root.
    panel.card = &AddRect(card, {{0.0f, 0.0f}, {0.0f, 0.0f}, {32.0f, 176.0f}, {660.0f, 400.0f}});
    AddImage(card, Theme::card, 40.0f);
    // The hidden group is on the card, while the menu controller and the card fitter go on the
    // root around it.
    panel.group = &HiddenGroup(card);
    auto* layout = card.AddComponent<VerticalLayout>();
    layout->padding = {22.0f, 22.0f};
    layout->spacing = 14.0f;
    panel.list = &card;

    Label& title = AddText(card, "Title", {{0.5f, 0.0f}, {0.5f, 0.0f}, {}, {100.0f, 76.0f}}, 50.0f,
                           Theme::ink, true, "settings_title");
    title.wrap = false;

    // Each sub-panel is built straight after the row that opens it, so it becomes the next child
    // of the card's list. Moving one of these calls would part a row from its panel.
    panel.soundButton = &AddSectionRow(card, "SoundRow", ControlIds::kSoundToggle, Theme::iconMusic,
                                       "settings_sound");
    panel.sound = BuildSoundSettings(card);
    panel.featuresButton = &AddSectionRow(card, "FeaturesRow", ControlIds::kFeaturesToggle,
                                          Theme::iconFeatures, "settings_features");
    panel.features = BuildFeaturesMenu(card);

    // The full-screen row: the whole row is the switch's button.
    Row screen = AddRow(card, "FullscreenRow", ControlIds::kFullscreen, Theme::iconScreen,
                        "settings_fullscreen");
    // The null id leaves the switch without a button of its own, so it only shows the state and
    // the row takes the press.
    Switch screenSwitch = AddRowSwitch(*screen.object, "Switch", nullptr);
    panel.fullscreenButton = screen.button;
    // Added to the object that carries the switch's icon, not to the row.
    panel.fullscreen = screenSwitch.icon->gameObject().AddComponent<FullscreenToggle>();

    // The language row names the active language; it closes the menu and opens the
    // language panel (wired by the composer, which builds that panel).
    Row language = AddRow(card, "LanguageRow", ControlIds::kHudLanguage, Theme::iconLanguage,
                          "settings_language");
    Label& current = AddText(*language.object, "Current",
                             {{1.0f, 0.5f}, {1.0f, 0.5f}, {-40.0f, 0.0f}, {230.0f, 80.0f}}, 38.0f,
                             Theme::gold, true, "language_current");
    current.alignment = TextAnchor::MiddleRight;
    current.rectTransform()->pivot = {1.0f, 0.5f};
    panel.languageButton = language.button;

    root.AddComponent<FitCardToScreen>()->card = panel.card;

    panel.menu = root.AddComponent<SettingsMenu>();
    panel.menu->menuTransform = panel.card;
    panel.menu->soundSettingMenu = panel.sound.settings;
    panel.menu->menuCanvasGroup = panel.group;
    // The menu wants a rectangle but the features panel exposes its list object, so that list must
    // exist and carry a RectTransform.
    panel.menu->featuresMenuTransform = panel.features.list->GetComponent<RectTransform>();
    // Only stored here, never dereferenced, so a null toggle is fine while building.
    panel.menu->toggleTransform = toggle;

    // The actions capture an ObjectRef instead of the raw pointer and test Get() on each press, so
    // a press whose controller is gone does nothing.
    ObjectRef<SoundSettings> sound(panel.sound.settings);
    ClickAction::Bind(*panel.soundButton, [sound] {
        if (SoundSettings* s = sound.Get()) s->Toggle();
    });
    ObjectRef<FeaturesMenu> features(panel.features.menu);
    ClickAction::Bind(*panel.featuresButton, [features] {
        if (FeaturesMenu* f = features.Get()) f->Toggle();
    });
    ObjectRef<SettingsMenu> menu(panel.menu);
    // This action only closes the menu; opening the language panel is left to whoever receives
    // languageButton.
    ClickAction::Bind(*panel.languageButton, [menu] {
        if (SettingsMenu* m = menu.Get()) m->SetIsOpen(false);
    });
    ObjectRef<FullscreenToggle> fullscreen(panel.fullscreen);
    ClickAction::Bind(*panel.fullscreenButton, [fullscreen] {
        if (FullscreenToggle* f = fullscreen.Get()) {
            f->Toggle();
            if (f->st) f->st->Toggle();
        }
    });
    return panel;
}
