#include "screens/ads/AdBannerPanel.h"

#include "ui/PanelKit.h"
#include "engine/ui/CanvasGroupExtensions.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "ui/LocalizedLabel.h"

using namespace panel;

AdBannerPanel BuildAdBanner(SceneObject& canvas) {
    AdBannerPanel panel;
    panel.height = 120.0f;
    SceneObject& strip = canvas.CreateChild("AdBanner");
    auto* rt = strip.AddComponent<RectTransform>();
    // Full width, `height` tall, on the bottom edge.
    rt->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rt->pivot = {0.5f, 1.0f};
    rt->sizeDelta = {0.0f, panel.height};
    auto* back = strip.AddComponent<Image>();
    back->color = Theme::card;  // a press on the banner stays on the banner
    panel.group = strip.AddComponent<CanvasGroup>();
    CanvasGroupExtensions::Hide(*panel.group);

    SceneObject& rule = strip.CreateChild("Rule");
    auto* line = rule.AddComponent<RectTransform>();
    line->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    line->pivot = {0.5f, 0.0f};
    line->sizeDelta = {0.0f, 4.0f};
    auto* gold = rule.AddComponent<Image>();
    gold->color = Theme::gold;
    gold->raycastTarget = false;

    // The badge and the crown hang from the left edge, the tip fills the rest to the right
    // edge: every width from a phone's to a wide screen's holds them.
    constexpr float kEdge = 32.0f, kGap = 16.0f, kBadge = Theme::adBadgeWidth, kCrown = 80.0f;
    const Vec2 left{0.0f, 0.5f};
    // Placed by their left edges.
    AddAdBadge(strip, left, {kEdge, 0.0f});
    Label& crown = AdText(strip, "Crown", left, {kEdge + kBadge + kGap, 0.0f}, {kCrown, 100.0f},
                          64.0f, Theme::ink, false, "");
    crown.SetText(Theme::iconCrown);
    Label& tip = AdText(strip, "Tip", left, {}, {100.0f, 100.0f}, 38.0f, Theme::ink, false,
                        "ad_banner_tip_1");
    tip.balance = true;  // two even lines on a phone, not a word alone on the second
    const float tipLeft = kEdge + kBadge + kGap + kCrown + kGap;
    auto* tipRect = tip.rectTransform();
    tipRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    tipRect->pivot = {0.5f, 0.5f};
    tipRect->sizeDelta = {-(tipLeft + kEdge), -16.0f};
    tipRect->anchoredPosition = {(tipLeft - kEdge) * 0.5f, 0.0f};
    panel.text = tip.gameObject().GetComponent<LocalizedLabel>();
    return panel;
}
