/*
 * Builds the features panel as a vertical list: four switch rows, then a card that lists the keys.
 * Each row gets a SettingSwitch that ties its button and icon to one stored setting. The keys card
 * is only laid out here; a KeysCardDevice on the list receives pointers to its parts and changes
 * them while the game runs. The list's hidden group is shared with a FeaturesMenu, which fades it
 * in and out.
 */
#include "screens/settings/FeaturesPanel.h"

#include "ui/ControlIds.h"
#include "ui/PanelKit.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayout.h"
#include "data/FeatureSettings.h"
#include "screens/settings/FeaturesMenu.h"
#include "screens/settings/KeysCardDevice.h"
#include "ui/LocalizedLabel.h"
#include "screens/settings/SettingSwitch.h"

using namespace panel;

namespace {

// A row that switches one stored feature; the whole row is the button.
void AddFeatureRow(SceneObject& list, const std::string& name, const char* id,
                   const std::string& icon, const std::string& key, const std::string& setting) {
    Row row = AddRow(list, name, id, icon, key, 96.0f);
    Switch s = AddRowSwitch(*row.object, "Switch", nullptr);
    auto* bound = row.object->AddComponent<SettingSwitch>();
    bound->key = setting;
    // Must be set before the switch's Awake runs, since that subscribes only to a button it
    // already has.
    bound->button = row.button;
    bound->icon = s.icon;
}

// Every key the game reads, in two columns; the words are the language's own.
void AddKeysCard(SceneObject& list) {
    SceneObject& card = list.CreateChild("KeysCard");
    AddRect(card, {{0.5f, 0.0f}, {0.5f, 0.0f}, {}, {100.0f, 268.0f}});
    AddImage(card, Theme::row, 26.0f, false);
    // Added to the list and not to the card, so that hiding the card does not hide the object
    // whose Update has to show it again.
    auto* device = list.AddComponent<KeysCardDevice>();
    device->card = &card;
    for (int column = 0; column < 2; ++column) {
        SceneObject& text = card.CreateChild(column == 0 ? "Left" : "Right");
        auto* rt = text.AddComponent<RectTransform>();
        // Column 0 spans 0 to 0.5 of the card's width and column 1 spans 0.5 to 1.
        rt->SetAnchors({0.5f * static_cast<float>(column), 0.0f},
                       {0.5f * static_cast<float>(column + 1), 1.0f});
        // With a centred pivot, the 268-high card leaves 204 for the text, and the shift of 18
        // upwards puts it from 14 to 218. The full-screen line below starts right there, so these
        // numbers change together.
        rt->sizeDelta = {-36.0f, -64.0f};
        rt->anchoredPosition = {0.0f, -18.0f};
        auto* label = text.AddComponent<Label>();
        label->fontSize = 28.0f;
        label->minFontSize = 20.0f;  // translations differ in length
        label->color = Theme::muted;
        label->alignment = TextAnchor::MiddleLeft;
        label->wrap = false;
        auto* words = text.AddComponent<LocalizedLabel>();
        // These are the keyboard's texts. They must match the state KeysCardDevice starts in,
        // because it sets new keys only when the device changes.
        words->key = column == 0 ? "keys_card_left" : "keys_card_right";
        (column == 0 ? device->left : device->right) = words;
    }
    // Full screen, across both columns at the foot: the keys' line (a pad has none).
    Label& screen = AddText(card, "Screen", {}, 28.0f, Theme::muted, false, "keys_card_screen",
                            20.0f / 28.0f);
    screen.wrap = false;
    screen.alignment = TextAnchor::MiddleLeft;
    RectTransform* line = screen.rectTransform();
    line->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    line->pivot = {0.5f, 1.0f};
    // Hung by its lower edge 14 above the card's foot, the line covers 218 to 254 of the 268.
    line->sizeDelta = {-36.0f, 36.0f};
    line->anchoredPosition = {0.0f, -14.0f};
    device->keysOnly = &screen.gameObject();
}

}  // namespace

FeaturesPanel BuildFeaturesMenu(SceneObject& list) {
    FeaturesPanel panel;
    SceneObject& o = list.CreateChild("FeaturesMenu");
    AddRect(o, {{0.5f, 0.0f}, {0.5f, 0.0f}, {}, {100.0f, 100.0f}});
    AddImage(o, Theme::section, 26.0f);
    panel.group = &HiddenGroup(o);
    // Rows stack in the order they are added, so the calls below set the order on the screen.
    auto* layout = o.AddComponent<VerticalLayout>();
    layout->padding = {12.0f, 12.0f};
    layout->spacing = 10.0f;
    panel.list = &o;

    AddFeatureRow(o, "MoveDots", ControlIds::kFeatureMoveDots, "\u25CF", "features_move_dots",
                  FeatureSettings::MOVE_DOTS);
    AddFeatureRow(o, "SelectionSquare", ControlIds::kFeatureSelection, "\u25A0",
                  "features_selection_square", FeatureSettings::SELECTION_SQUARE);

    AddFeatureRow(o, "Teaching", ControlIds::kFeatureTeaching, "\u2139", "features_teaching",
                  FeatureSettings::TEACHING);

    // The keys: a switch for the number marks over the pieces, and a card that lists them.
    AddFeatureRow(o, "KeyHelp", ControlIds::kFeatureKeyHelp, "\u2328", "features_key_help",
                  FeatureSettings::KEY_HELP);
    AddKeysCard(o);

    panel.menu = o.AddComponent<FeaturesMenu>();
    // The menu and the returned panel point to the same group, so a fade by the menu is what the
    // caller sees there.
    panel.menu->menuCanvas = panel.group;
    return panel;
}
