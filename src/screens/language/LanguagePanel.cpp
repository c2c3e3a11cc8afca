#include "screens/language/LanguagePanel.h"

#include <cctype>
#include <string>

#include "ui/ControlIds.h"
#include "ui/PanelKit.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ControlId.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "ui/ClickAction.h"
#include "screens/language/LanguageButton.h"
#include "screens/language/LanguageSelector.h"
#include "ui/LocalizedLabel.h"

using namespace panel;

namespace {

constexpr float kCardWidth = 980.0f;
constexpr float kCardHeight = 620.0f;
constexpr float kButtonWidth = 440.0f;
constexpr float kButtonHeight = 112.0f;

RectTransform& Centered(SceneObject& object, Vec2 position, Vec2 size) {
    return AddBox(object, kCenter, position, size);
}

// A bold text that shrinks (down to `minSize`) or wraps rather than leave its rectangle.
Label& Text(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size, float fontSize,
            float minSize, ColorRGBA color, const std::string& key) {
    return AddText(parent, name, {kCenter, kCenter, position, size}, fontSize, color, true, key,
                   minSize / fontSize);
}

// The language's own name, under a key of its own: "pt-BR" reads "language_pt_br".
std::string NameKey(std::string code) {
    for (char& c : code) c = c == '-' ? '_' : static_cast<char>(std::tolower(c));
    return "language_" + code;
}

LanguageButton& AddLanguageButton(SceneObject& card, const std::string& code, Vec2 position) {
    SceneObject& o = card.CreateChild("Language " + code);
    Centered(o, position, {kButtonWidth, kButtonHeight});
    Image* fill = &AddImage(o, ColorRGBA::White(), kButtonHeight * 0.5f);
    auto* button = o.AddComponent<Button>();
    o.AddComponent<ControlId>(std::string(ControlIds::kLanguagePrefix) + code);

    // The caption keeps clear of the mark on the right, and as far from the left.
    constexpr float kInset = 64.0f;
    Label& caption = Text(o, "Name", {}, {kButtonWidth - 2 * kInset, kButtonHeight - 16.0f}, 38.0f,
                          26.0f, Theme::ink, NameKey(code));
    Label& mark = Text(o, "Mark", {kButtonWidth * 0.5f - kInset * 0.5f - 6.0f, 0.0f},
                       {kInset, kInset}, 40.0f, 0.0f, Theme::backdrop, "");
    mark.SetText("\u2713");

    auto* language = o.AddComponent<LanguageButton>();
    language->language = code;
    language->fill = fill;
    language->caption = &caption;
    language->activeMark = &mark;
    language->fillColor = Theme::row;
    language->activeFillColor = Theme::gold;
    language->captionColor = Theme::ink;
    language->activeCaptionColor = Theme::backdrop;
    ObjectRef<LanguageButton> ref(language);
    ClickAction::Bind(*button, [ref] {
        if (LanguageButton* b = ref.Get()) b->ClickSelectLanguage();
    });
    return *language;
}

}  // namespace

LanguagePanel BuildLanguagePanel(SceneObject& canvas, Button* toggle) {
    LanguagePanel panel;
    SceneObject& root = canvas.CreateChild("LanguageSelector");
    root.AddComponent<RectTransform>()->Stretch();
    // Covers what lies beneath, as the level selector does: the panel is on top of it all.
    AddImage(root, Theme::cover);
    panel.group = root.AddComponent<CanvasGroup>();

    SceneObject& card = root.CreateChild("Card");
    // A little above the middle, clear of the bottom buttons over the ad banner.
    panel.card = &Centered(card, {0.0f, -40.0f}, {kCardWidth, kCardHeight});
    AddImage(card, Theme::card, 48.0f);

    Text(card, "Title", {0.0f, -kCardHeight * 0.5f + 88.0f}, {kCardWidth - 96.0f, 96.0f}, 60.0f,
         40.0f, Theme::gold, "language_title");

    // Two columns, three rows, in the panel's order.
    const float columnX = (kButtonWidth + 36.0f) * 0.5f;
    const float rowStep = kButtonHeight + 28.0f;
    const float firstRowY = -kCardHeight * 0.5f + 200.0f + kButtonHeight * 0.5f - 40.0f;
    int index = 0;
    for (const char* code : kLanguageCodes) {
        const float x = index % 2 == 0 ? -columnX : columnX;
        const float y = firstRowY + rowStep * static_cast<float>(index / 2);
        panel.buttons.push_back(&AddLanguageButton(card, code, {x, y}));
        ++index;
    }

    // A close control in the card's corner, as on the level selector: Esc is not the only
    // way back to what lies beneath.
    SceneObject& close = card.CreateChild("Close");
    AddRect(close, {{1.0f, 0.0f}, {1.0f, 0.0f}, {-30.0f, 30.0f}, {100.0f, 100.0f}});
    AddImage(close, Theme::row, 50.0f);
    auto* closeButton = close.AddComponent<Button>();
    close.AddComponent<ControlId>(ControlIds::kLanguageClose);
    AddIcon(close, "Icon", {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {38.0f, 38.0f}}, Theme::iconClose,
            Theme::ink);

    panel.selector = root.AddComponent<LanguageSelector>();
    panel.selector->canvasGroup = panel.group;
    panel.selector->languageSelectorTransform = panel.card;
    {
        ObjectRef<LanguageSelector> ref(panel.selector);
        ClickAction::Bind(*closeButton, [ref] {
            if (LanguageSelector* s = ref.Get()) s->ToggleLevelSelector();
        });
    }
    if (toggle) {
        panel.selector->toggleTransform = toggle->gameObject().GetComponent<RectTransform>();
        ObjectRef<LanguageSelector> ref(panel.selector);
        ClickAction::Bind(*toggle, [ref] {
            if (LanguageSelector* s = ref.Get()) s->ToggleLevelSelector();
        });
    }
    return panel;
}
