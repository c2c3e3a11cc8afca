/*
 * Builds the pieces that menu panels are put together from: rectangles, images, glyph icons,
 * texts, list rows and switches. The builders add components to an object they are given or to a
 * new child, and return references or pointers into the scene for the caller to wire up. Two small
 * behaviours then keep the look current: one poses a switch from the state of its icon, the other
 * fits a row's caption to its width. Callers change the icon or the text, and the look follows on
 * the next update.
 */
#include "app/screens/PanelKit.h"

#include <algorithm>

#include "board/CanvasGroupExtensions.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ControlId.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeasurer.h"
#include "ui/LocalizedLabel.h"
#include "ui/SpriteToggle.h"

namespace panel {

namespace {

// Follows the switch's icon: the knob sits right on a gold track while on, left on a grey
// one while off. The cross and the check say the same without colour.
class SwitchLook : public Behaviour {
public:
    SpriteToggle* icon = nullptr;
    Image* track = nullptr;
    RectTransform* knob = nullptr;
    // How far the knob's centre moves from the track's centre to either side; AddSwitch works it
    // out from the sizes.
    float travel = 0.0f;

    void Update() override {
        if (!icon || !track || !knob) return;
        // The alternative sprite is the cross, so an icon that shows it means off.
        const bool on = !icon->ShowsAlternative();
        const float x = on ? travel : -travel;
        if (knob->anchoredPosition.x != x) knob->anchoredPosition.x = x;
        track->color = on ? kGold : kOff;
    }
};

// Shrinks a one-line caption's font, down to a floor, until its text fits the width: the
// same row holds a short English word and a long German one.
class FitCaption : public Behaviour {
public:
    Label* label = nullptr;
    // The full size that each fit starts from. Update overwrites the label's fontSize, so a new
    // caption size in AddRow has to be set here too.
    float size = 42.0f;
    float floor = 26.0f;

    void Update() override {
        if (!label || !label->rectTransform()) return;
        const std::string& text = label->DisplayText();
        const float room = label->rectTransform()->LocalRect().width;
        // Measured at the full size, not the label's current one: a shrunk caption would otherwise
        // seem to fit and jump back on the next update.
        const float width = TextMeasurer::Current().Width(text, size, label->bold);
        // A text 350 wide in a room of 300 gets 42 * 300 / 350 = 36; one 600 wide would get 21 and
        // stops at the floor of 26. The width test keeps an empty text out of the division.
        const float fitted =
            width > room && width > 0.0f ? std::max(floor, size * room / width) : size;
        if (label->fontSize != fitted) label->fontSize = fitted;
    }
};

}  // namespace

RectTransform& AddRect(SceneObject& object, const Place& p) {
    auto* rt = object.AddComponent<RectTransform>();
    // Both anchors are the same point, so the size below is the rectangle's own size and does not
    // grow with the parent.
    rt->SetAnchors(p.anchor, p.anchor);
    rt->pivot = p.pivot;
    rt->anchoredPosition = p.position;
    rt->sizeDelta = p.size;
    return *rt;
}

SceneObject& Stretched(SceneObject& parent, const std::string& name) {
    SceneObject& o = parent.CreateChild(name);
    o.AddComponent<RectTransform>()->Stretch();
    return o;
}

Image& AddImage(SceneObject& object, ColorRGBA color, float radius, bool catchesPresses) {
    auto* img = object.AddComponent<Image>();
    img->color = color;
    img->cornerRadius = radius;
    img->raycastTarget = catchesPresses;
    return *img;
}

Image& AddIcon(SceneObject& parent, const std::string& name, const Place& place,
               const std::string& glyph, ColorRGBA color) {
    SceneObject& o = parent.CreateChild(name);
    AddRect(o, place);
    Image& icon = AddImage(o, color, 0.0f, false);
    icon.sprite = glyph;
    return icon;
}

Label& AddText(SceneObject& parent, const std::string& name, const Place& place, float fontSize,
               ColorRGBA color, bool bold, const std::string& key) {
    SceneObject& o = parent.CreateChild(name);
    AddRect(o, place);
    auto* label = o.AddComponent<Label>();
    label->fontSize = fontSize;
    label->color = color;
    label->bold = bold;
    label->raycastTarget = false;
    label->minFontSize = fontSize * 0.6f;  // translations differ in length
    if (!key.empty()) o.AddComponent<LocalizedLabel>()->key = key;
    return *label;
}

CanvasGroup& HiddenGroup(SceneObject& object) {
    auto* g = object.AddComponent<CanvasGroup>();
    CanvasGroupExtensions::Hide(*g);
    return *g;
}

Row AddRow(SceneObject& list, const std::string& name, const char* id, const std::string& icon,
           const std::string& captionKey, float height) {
    Row row;
    SceneObject& o = list.CreateChild(name);
    row.object = &o;
    AddRect(o, {{0.5f, 0.0f}, {0.5f, 0.0f}, {}, {100.0f, height}});
    // Without an id the row is plain background: it catches no presses and row.button stays null,
    // which callers must allow for.
    AddImage(o, kRow, 26.0f, id != nullptr);
    if (id != nullptr) {
        row.button = o.AddComponent<Button>();
        o.AddComponent<ControlId>(id);
    }
    const float iconSize = height * 0.46f;
    AddIcon(o, "Icon", {{0.0f, 0.5f}, {0.0f, 0.5f}, {34.0f, 0.0f}, {iconSize, iconSize}}, icon,
            kGold);
    SceneObject& caption = o.CreateChild("Caption");
    auto* rt = caption.AddComponent<RectTransform>();
    rt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // The caption stretches with the row, less these margins. With a centred pivot, the size and
    // the shift together start the text at iconSize + 60 from the left, 26 past the icon, and end
    // it 160 before the right edge, where the control goes.
    rt->sizeDelta = {-(60.0f + iconSize + 160.0f), 0.0f};
    rt->anchoredPosition = {(iconSize + 60.0f - 160.0f) * 0.5f, 0.0f};
    auto* label = caption.AddComponent<Label>();
    label->fontSize = 42.0f;
    label->minFontSize = 28.0f;  // translations differ in length
    label->color = kInk;
    label->alignment = TextAnchor::MiddleLeft;
    label->wrap = false;
    if (!captionKey.empty()) caption.AddComponent<LocalizedLabel>()->key = captionKey;
    caption.AddComponent<FitCaption>()->label = label;
    row.caption = label;
    return row;
}

Switch AddSwitch(SceneObject& parent, const std::string& name, const char* id, const Place& place) {
    Switch s;
    SceneObject& o = parent.CreateChild(name);
    s.object = &o;
    AddRect(o, place);
    // A radius of half the height makes the ends fully round. The gold is only a start value;
    // SwitchLook sets the colour from the icon's state.
    Image& track = AddImage(o, kGold, place.size.y * 0.5f, id != nullptr);
    if (id != nullptr) {
        s.button = o.AddComponent<Button>();
        o.AddComponent<ControlId>(id);
    }
    const float knobSize = place.size.y - 12.0f;
    SceneObject& knob = o.CreateChild("Knob");
    RectTransform& knobRect = AddRect(knob, {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {knobSize, knobSize}});
    AddImage(knob, kInk, knobSize * 0.5f, false);
    SceneObject& glyph = knob.CreateChild("Icon");
    AddRect(glyph, {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {knobSize * 0.46f, knobSize * 0.46f}});
    Image& iconImage = AddImage(glyph, kBackdrop, 0.0f, false);
    iconImage.sprite = kIconOn;
    s.icon = glyph.AddComponent<SpriteToggle>();
    s.icon->alternative = kIconOff;
    auto* look = o.AddComponent<SwitchLook>();
    look->icon = s.icon;
    look->track = &track;
    look->knob = &knobRect;
    // Leaves a gap of 6 at both ends, as above and below the knob. A 120 x 60 track has a knob of
    // 48 and a travel of 36 - 6 = 30, so the knob's outer edge stops at 54 of the 60 from centre
    // to end.
    look->travel = (place.size.x - knobSize) * 0.5f - 6.0f;
    return s;
}

}  // namespace panel
