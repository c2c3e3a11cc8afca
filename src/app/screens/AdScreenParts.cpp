/*
 * Builds the shared parts of the ad screens as children of the object passed in. Badge takes its
 * caption from Text, and both place their rectangles through Box, so a change in Box moves them
 * all.
 */
#include "app/screens/AdScreenParts.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "ui/LocalizedLabel.h"

namespace AdScreenParts {

RectTransform& Box(SceneObject& object, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    auto* rt = object.AddComponent<RectTransform>();
    // With both anchors on one point, sizeDelta is the full size and not a margin inside the
    // parent.
    rt->SetAnchors(anchor, anchor);
    rt->pivot = pivot;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return *rt;
}

Label& Text(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
            float fontSize, ColorRGBA color, bool bold, const std::string& key) {
    SceneObject& o = parent.CreateChild(name);
    Box(o, anchor, anchor, position, size);
    auto* label = o.AddComponent<Label>();
    label->fontSize = fontSize;
    label->color = color;
    label->bold = bold;
    label->raycastTarget = false;
    label->minFontSize = fontSize * 0.5f;  // translations differ in length
    if (!key.empty()) o.AddComponent<LocalizedLabel>()->key = key;
    return *label;
}

void Badge(SceneObject& parent, Vec2 anchor, Vec2 position) {
    SceneObject& badge = parent.CreateChild("AdBadge");
    Box(badge, anchor, anchor, position, {84.0f, 52.0f});
    auto* image = badge.AddComponent<Image>();
    image->color = kMuted;
    image->cornerRadius = 12.0f;
    image->raycastTarget = false;
    Label& text =
        Text(badge, "Text", {0.5f, 0.5f}, {}, {84.0f, 52.0f}, 32.0f, kDark, true, "ad_badge");
    // The caption drops the fixed 84 by 52 box that Text gave it and follows the badge's own
    // rectangle from here on.
    text.gameObject().GetComponent<RectTransform>()->Stretch();
}

}  // namespace AdScreenParts
