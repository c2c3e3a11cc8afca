/*
 * Builds the banner strip along the bottom of the canvas, with a gold rule, a badge, a crown and a
 * tip, and returns it hidden. The caller keeps the group to show it and the text to change the
 * tip.
 */
#include "app/screens/AdBanner.h"

#include "app/screens/AdScreenParts.h"
#include "board/CanvasGroupExtensions.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "ui/LocalizedLabel.h"

using namespace AdScreenParts;

AdBannerPanel BuildAdBanner(SceneObject& canvas) {
    AdBannerPanel panel;
    panel.height = 120.0f;
    SceneObject& strip = canvas.CreateChild("AdBanner");
    auto* rt = strip.AddComponent<RectTransform>();
    // Full width, `height` tall, on the bottom edge.
    rt->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rt->pivot = {0.5f, 1.0f};
    // Sizes add to the span between the anchors, so a width of 0 means exactly the canvas width.
    rt->sizeDelta = {0.0f, panel.height};
    auto* back = strip.AddComponent<Image>();
    back->color = kCard;  // a press on the banner stays on the banner
    panel.group = strip.AddComponent<CanvasGroup>();
    CanvasGroupExtensions::Hide(*panel.group);

    SceneObject& rule = strip.CreateChild("Rule");
    auto* line = rule.AddComponent<RectTransform>();
    // Anchor y runs downwards, so 0 puts this 4-unit line on the strip's top edge.
    line->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    line->pivot = {0.5f, 0.0f};
    line->sizeDelta = {0.0f, 4.0f};
    auto* gold = rule.AddComponent<Image>();
    gold->color = kGold;
    // Presses on the line fall through to the strip behind it.
    gold->raycastTarget = false;

    Badge(strip, {0.5f, 0.5f}, {-560.0f, 0.0f});
    Label& crown = Text(strip, "Crown", {0.5f, 0.5f}, {-470.0f, 0.0f}, {80.0f, 100.0f}, 64.0f, kInk,
                        false, "");
    crown.SetText("\u2654");
    Label& tip = Text(strip, "Tip", {0.5f, 0.5f}, {90.0f, 0.0f}, {1000.0f, 100.0f}, 38.0f, kInk,
                      false, "ad_banner_tip_1");
    panel.text = tip.gameObject().GetComponent<LocalizedLabel>();
    return panel;
}
