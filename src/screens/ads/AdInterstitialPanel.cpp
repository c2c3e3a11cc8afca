/*
 * Builds the interstitial's whole tree in one call: a veil over the full canvas, a centred card on
 * it, and on the card the texts and a close button. The root's group is hidden before the card is
 * added, so the caller receives a closed panel. The returned struct points at the parts to be
 * changed or listened to later; no click is bound here.
 */
#include "screens/ads/AdInterstitialPanel.h"

#include "ui/ControlIds.h"
#include "ui/PanelKit.h"
#include "engine/ui/CanvasGroupExtensions.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ControlId.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "ui/LocalizedLabel.h"

using namespace panel;

AdInterstitialPanel BuildAdInterstitial(SceneObject& canvas) {
    AdInterstitialPanel panel;
    SceneObject& root = canvas.CreateChild("AdInterstitial");
    root.AddComponent<RectTransform>()->Stretch();
    auto* backdrop = root.AddComponent<Image>();
    backdrop->color = Theme::veil;  // covers the whole screen and takes every press
    panel.group = root.AddComponent<CanvasGroup>();
    CanvasGroupExtensions::Hide(*panel.group);

    const Vec2 center{0.5f, 0.5f};
    SceneObject& card = root.CreateChild("Card");
    AddBox(card, center, {}, {1000.0f, 880.0f});
    auto* cardImage = card.AddComponent<Image>();
    cardImage->color = Theme::card;
    cardImage->cornerRadius = 44.0f;

    const Vec2 top{0.5f, 0.0f};
    AddAdBadge(card, {0.0f, 0.0f}, {82.0f, 66.0f});
    AdText(card, "Caption", top, {0.0f, 62.0f}, {640.0f, 60.0f}, 34.0f, Theme::muted, false,
           "ad_interstitial_caption");
    Label& crown = AdText(card, "Crown", top, {0.0f, 130.0f}, {240.0f, 200.0f}, 160.0f, Theme::gold,
                          false, "");
    crown.SetText(Theme::iconCrown);
    // The struct keeps the LocalizedLabel beside the Label, so the message can change by key. The
    // title takes 350 to 490 from the card's top and the body starts at 500, so a taller title
    // would run into it.
    panel.title = AdText(card, "Title", top, {0.0f, 350.0f}, {920.0f, 140.0f}, 54.0f, Theme::ink,
                         true, "ad_interstitial_title_1")
                      .gameObject()
                      .GetComponent<LocalizedLabel>();
    panel.body = AdText(card, "Body", top, {0.0f, 500.0f}, {900.0f, 180.0f}, 36.0f, Theme::muted,
                        false, "ad_interstitial_body_1")
                     .gameObject()
                     .GetComponent<LocalizedLabel>();

    SceneObject& close = card.CreateChild("Close");
    const Vec2 bottom{0.5f, 1.0f};
    AddBox(close, bottom, {0.0f, -52.0f}, {420.0f, 116.0f});
    auto* pill = close.AddComponent<Image>();
    pill->color = Theme::gold;
    // Half the height of 116, which makes both ends full half circles; change the two together.
    pill->cornerRadius = 58.0f;
    panel.closeButton = close.AddComponent<Button>();
    close.AddComponent<ControlId>(ControlIds::kAdClose);
    Label& closeText = AdText(close, "Text", center, {}, {420.0f, 116.0f}, 44.0f, Theme::backdrop,
                              true, "ad_close");
    closeText.gameObject().GetComponent<RectTransform>()->Stretch();
    return panel;
}
