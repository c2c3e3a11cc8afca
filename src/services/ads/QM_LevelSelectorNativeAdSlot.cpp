/*
 * Lays out a native ad row in the level grid and fills it from an ad. Initialize places the slot
 * and its hidden spacers, Show copies the ad's content into the widgets and registers their
 * objects with the ad, and Hide switches the row off. Spacers and slot change state together
 * through SetActiveState.
 */
#include "services/ads/QM_LevelSelectorNativeAdSlot.h"

#include "engine/core/Log.h"
#include "engine/render/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "services/ads/HouseNativeAd.h"

namespace Quillmoor::Ads {

namespace {

// Gives the label's box collider the size of its rectangle at the time of the call, with no depth.
// A missing label, collider or rectangle leaves things as they are.
void FitCollider(RichTextLabel* label) {
    if (label == nullptr) return;
    auto* collider = label->gameObject().GetComponent<BoxCollider>();
    RectTransform* rect = label->rectTransform();
    if (collider == nullptr || rect == nullptr) return;
    const Rect r = rect->LocalRect();
    collider->size = {r.width, r.height, 0.0f};
}

}  // namespace

void QM_LevelSelectorNativeAdSlot::Initialize(int levelButtonsPerRow) {
    const int k = levelButtonsPerRow;
    SceneObject& self = gameObject();
    // With 3 buttons per row the slot first moves to index 3, just behind buttons 0 to 2.
    self.SetSiblingIndex(k);
    SceneObject* parent = self.Parent();
    nativeAdSlotSpacers.clear();
    for (int i = 0; i < k && parent != nullptr; ++i) {
        SceneObject& spacer = parent->CreateChild("Spacer");
        spacer.AddComponent<RectTransform>();
        // Each spacer goes in at the same index and pushes the slot one further: with 3 per row,
        // the spacers end at 3 to 5 and the slot at 6.
        spacer.SetSiblingIndex(k);
        spacer.SetActive(false);
        nativeAdSlotSpacers.push_back(&spacer);
    }
    FitCollider(nativeAdHeadlineText);
    FitCollider(nativeAdBodyText);
}

void QM_LevelSelectorNativeAdSlot::Show(HouseNativeAd& nativeAd) {
    // Pictures are optional in the ad, so both the picture and its widget must exist; the texts
    // below need only their widget.
    if (nativeAd.iconTexture && nativeAdIcon != nullptr) {
        nativeAdIcon->sprite = *nativeAd.iconTexture;
        Log::Info("[Native Ad] Icon set.");
        nativeAd.RegisterIconImageObject(nativeAdIcon->gameObject());
        Log::Info("[Native Ad] Icon registered.");
    }
    if (nativeAd.adChoicesLogoTexture && nativeAdChoicesIcon != nullptr) {
        nativeAdChoicesIcon->sprite = *nativeAd.adChoicesLogoTexture;
        Log::Info("[Native Ad] AdChoices icon set.");
        nativeAd.RegisterAdChoicesLogoObject(nativeAdChoicesIcon->gameObject());
        Log::Info("[Native Ad] AdChoices icon registered.");
    }
    if (nativeAdHeadlineText != nullptr) {
        nativeAdHeadlineText->SetText(nativeAd.headline);
        Log::Info("[Native Ad] Headline set.");
        nativeAd.RegisterHeadlineTextObject(nativeAdHeadlineText->gameObject());
        Log::Info("[Native Ad] Headline registered.");
    }
    if (nativeAdBodyText != nullptr) {
        nativeAdBodyText->SetText(nativeAd.bodyText);
        Log::Info("[Native Ad] Body set.");
        nativeAd.RegisterBodyTextObject(nativeAdBodyText->gameObject());
        Log::Info("[Native Ad] Body registered.");
    }
    if (nativeAdCallToActionText != nullptr) {
        nativeAdCallToActionText->SetText(nativeAd.callToAction);
        Log::Info("[Native Ad] Call To Action set.");
        nativeAd.RegisterCallToActionObject(nativeAdCallToActionText->gameObject());
        Log::Info("[Native Ad] Call To Action registered.");
    }
    // Comes last, so the row appears with its content already set.
    SetActiveState(true);
}

void QM_LevelSelectorNativeAdSlot::Hide() {
    SetActiveState(false);
}

void QM_LevelSelectorNativeAdSlot::SetActiveState(bool active) {
    for (SceneObject* spacer : nativeAdSlotSpacers)
        if (spacer != nullptr) spacer->SetActive(active);
    gameObject().SetActive(active);
}

}  // namespace Quillmoor::Ads
