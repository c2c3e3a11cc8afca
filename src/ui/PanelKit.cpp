/*
 * Builds interface pieces by creating child objects, adding components and returning references or
 * small structs for the caller to wire up. The larger builders are made from the smaller ones:
 * AddRect places an object, AddImage paints it, and a Button with its ControlId makes it
 * pressable. Decorative images and texts are kept from catching presses, so a press on them can
 * reach the control they lie on. Sizes inside a piece are derived mostly from its height, so a
 * piece can be resized through its Place or height argument.
 */
#include "ui/PanelKit.h"

#include "engine/ui/CanvasGroupExtensions.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ControlId.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "ui/FitCaption.h"
#include "ui/LocalizedLabel.h"
#include "ui/SpriteToggle.h"
#include "ui/SwitchLook.h"

namespace panel {

RectTransform& AddRect(SceneObject& object, const Place& p) {
    auto* rt = object.AddComponent<RectTransform>();
    // Both anchors are the same point, so sizeDelta below is the real size and not a difference
    // from the parent's size.
    rt->SetAnchors(p.anchor, p.anchor);
    rt->pivot = p.pivot;
    rt->anchoredPosition = p.position;
    rt->sizeDelta = p.size;
    return *rt;
}

RectTransform& AddBox(SceneObject& object, Vec2 anchor, Vec2 position, Vec2 size) {
    return AddRect(object, {anchor, anchor, position, size});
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

// Defined here and not in the header, so other sources can use it only for the label types
// instantiated explicitly below. A further label type needs its own instantiation line.
template <class L>
L& AddText(SceneObject& parent, const std::string& name, const Place& place, float fontSize,
           ColorRGBA color, bool bold, const std::string& key, float minRatio) {
    SceneObject& o = parent.CreateChild(name);
    AddRect(o, place);
    auto* label = o.AddComponent<L>();
    label->fontSize = fontSize;
    label->color = color;
    label->bold = bold;
    label->raycastTarget = false;
    // The floor follows the requested size: a 40 unit text with a ratio of 0.5 may shrink to 20.
    label->minFontSize = fontSize * minRatio;
    // With an empty key no LocalizedLabel is added, so nothing bound to a language competes with
    // text set by code.
    if (!key.empty()) o.AddComponent<LocalizedLabel>()->key = key;
    return *label;
}

template Label& AddText<Label>(SceneObject&, const std::string&, const Place&, float, ColorRGBA,
                               bool, const std::string&, float);
template RichTextLabel& AddText<RichTextLabel>(SceneObject&, const std::string&, const Place&,
                                               float, ColorRGBA, bool, const std::string&, float);

Label& AdText(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
              float fontSize, ColorRGBA color, bool bold, const std::string& key) {
    return AddText(parent, name, {anchor, anchor, position, size}, fontSize, color, bold, key,
                   0.5f);
}

CanvasGroup& HiddenGroup(SceneObject& object) {
    auto* g = object.AddComponent<CanvasGroup>();
    CanvasGroupExtensions::Hide(*g);
    return *g;
}

Canvas& MakeCanvas(SceneObject& parent, const std::string& name, int sortOrder) {
    SceneObject& o = parent.CreateChild(name);
    auto* c = o.AddComponent<Canvas>();
    c->sortOrder = sortOrder;
    return *c;
}

Button& ScreenButton(SceneObject& object, const char* id) {
    auto* b = object.AddComponent<Button>();
    b->highlightedColor = ColorRGBA::White();
    b->pressedColor = ColorRGBA::White();
    object.AddComponent<ControlId>(id);
    return *b;
}

Button& PillButton(SceneObject& parent, const std::string& name, const char* id, const Place& place,
                   ColorRGBA fill, ColorRGBA textColor, float fontSize, const std::string& key) {
    SceneObject& o = parent.CreateChild(name);
    AddRect(o, place);
    // Half the height as radius makes the short ends full semicircles.
    AddImage(o, fill, place.size.y * 0.5f);
    auto* b = o.AddComponent<Button>();
    o.AddComponent<ControlId>(id);
    Label& text =
        AddText(o, "Text", {kCenter, kCenter, {}, place.size}, fontSize, textColor, true, key);
    auto* textRect = text.gameObject().GetComponent<RectTransform>();
    // Replaces the fixed rectangle AddText gave the label, so the caption follows the button if
    // that is resized later.
    textRect->Stretch();
    // Clear of the rounded ends.
    textRect->sizeDelta = {-place.size.y * 0.5f, -8.0f};
    return *b;
}

Button& CornerButton(SceneObject& parent, const std::string& name, const char* id,
                     const char* glyph, bool right, int slot) {
    const float size = 112.0f, margin = 32.0f, gap = 16.0f;
    // Slots step by one button and one gap: slot 0 starts 32 units from the edge, slot 1 at 32 +
    // 128 = 160.
    const float x = margin + static_cast<float>(slot) * (size + gap);
    const Vec2 anchor{right ? 1.0f : 0.0f, 0.0f};
    SceneObject& o = parent.CreateChild(name);
    // Anchor and pivot share the corner, so x measures from the screen edge to the button's near
    // edge; on the right it is negated to move inwards.
    AddRect(o, {anchor, anchor, {right ? -x : x, 48.0f}, {size, size}});
    AddImage(o, Theme::cardSoft, size * 0.5f);
    auto* b = o.AddComponent<Button>();
    o.AddComponent<ControlId>(id);
    SceneObject& icon = o.CreateChild("Icon");
    AddRect(icon, {kCenter, kCenter, {}, {size * 0.5f, size * 0.5f}});
    AddImage(icon, Theme::ink, 0.0f, false).sprite = glyph;
    return *b;
}

Row AddRow(SceneObject& list, const std::string& name, const char* id, const std::string& icon,
           const std::string& captionKey, float height) {
    Row row;
    SceneObject& o = list.CreateChild(name);
    row.object = &o;
    AddRect(o, {{0.5f, 0.0f}, {0.5f, 0.0f}, {}, {100.0f, height}});
    // A row without an id is not a button, so its background must not swallow presses either. Its
    // button pointer then stays null in the returned Row, and callers have to allow for that.
    AddImage(o, Theme::row, Theme::rowRadius, id != nullptr);
    if (id != nullptr) {
        row.button = o.AddComponent<Button>();
        o.AddComponent<ControlId>(id);
    }
    const float iconSize = height * 0.46f;
    // Pivoted at its left edge, the icon starts 34 units into the row whatever its size.
    AddIcon(o, "Icon", {{0.0f, 0.5f}, {0.0f, 0.5f}, {34.0f, 0.0f}, {iconSize, iconSize}}, icon,
            Theme::gold);
    SceneObject& caption = o.CreateChild("Caption");
    auto* rt = caption.AddComponent<RectTransform>();
    rt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // The caption stretches with the row but keeps the icon's side and 160 units for a control
    // free. For a height of 100 the icon is 46, so the width is the row's less 266. The shift
    // below is then -27, which, with a centred pivot, puts the left edge at 133 - 27 = 106 and the
    // right edge at 133 + 27 = 160 from the row's ends. Change the numbers in both lines together.
    rt->sizeDelta = {-(60.0f + iconSize + 160.0f), 0.0f};
    rt->anchoredPosition = {(iconSize + 60.0f - 160.0f) * 0.5f, 0.0f};
    auto* label = caption.AddComponent<Label>();
    label->fontSize = Theme::captionFont;
    label->minFontSize = Theme::captionMinFont;
    label->color = Theme::ink;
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
    // Without an id the track lets presses through to the row beneath, which is then the thing to
    // press.
    Image& track = AddImage(o, Theme::gold, place.size.y * 0.5f, id != nullptr);
    if (id != nullptr) {
        s.button = o.AddComponent<Button>();
        o.AddComponent<ControlId>(id);
    }
    // Leaves 6 units of track above and below the knob.
    const float knobSize = place.size.y - 12.0f;
    SceneObject& knob = o.CreateChild("Knob");
    RectTransform& knobRect = AddRect(knob, {kCenter, kCenter, {}, {knobSize, knobSize}});
    AddImage(knob, Theme::ink, knobSize * 0.5f, false);
    SceneObject& glyph = knob.CreateChild("Icon");
    AddRect(glyph, {kCenter, kCenter, {}, {knobSize * 0.46f, knobSize * 0.46f}});
    Image& iconImage = AddImage(glyph, Theme::backdrop, 0.0f, false);
    // The sprite set here is the on state; the toggle's alternative below is the off state.
    iconImage.sprite = Theme::iconOn;
    s.icon = glyph.AddComponent<SpriteToggle>();
    s.icon->alternative = Theme::iconOff;
    auto* look = o.AddComponent<SwitchLook>();
    look->icon = s.icon;
    look->track = &track;
    look->knob = &knobRect;
    // Distance from the centre to either end position, keeping the same 6 unit margin as above and
    // below. A 120 by 64 track has a knob of 52 and a travel of 34 - 6 = 28, so the knob's edge
    // stops at 28 + 26 = 54 of the 60 available.
    look->travel = (place.size.x - knobSize) * 0.5f - 6.0f;
    return s;
}

// Anchor and pivot both lie on the row's right edge, so the negative inset moves the whole switch
// inwards and its width grows to the left. Pass a null id when the row itself is the button.
Switch AddRowSwitch(SceneObject& row, const std::string& name, const char* id) {
    Switch s =
        AddSwitch(row, name, id,
                  {{1.0f, 0.5f}, {1.0f, 0.5f}, {-Theme::switchInset, 0.0f}, Theme::switchSize});
    s.object->GetComponent<RectTransform>()->pivot = {1.0f, 0.5f};
    return s;
}

RectTransform& AddAdBadge(SceneObject& parent, Vec2 anchor, Vec2 position) {
    SceneObject& badge = parent.CreateChild("AdBadge");
    // Wide enough for the longest word for "ad" ("Anzeige", "Anuncio", "Annuncio").
    RectTransform& rect = AddBox(badge, anchor, position, {Theme::adBadgeWidth, 52.0f});
    AddImage(badge, Theme::muted, 12.0f, false);
    // The default Place is only a placeholder, since the text is stretched over the badge just
    // below.
    Label& text = AddText(badge, "Text", {}, 32.0f, Theme::backdrop, true, "ad_badge");
    RectTransform* textRect = text.gameObject().GetComponent<RectTransform>();
    textRect->Stretch();
    // Keeps 6 units free at each side, within which the text has to shrink.
    textRect->sizeDelta = {-12.0f, 0.0f};
    return rect;
}

}  // namespace panel
