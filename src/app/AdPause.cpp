/*
 * Mirrors the ad overlay's opened and closed events onto the panel stack, using one panel record
 * set up in Awake.
 */
#include "app/AdPause.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "services/ads/HouseAds.h"

void AdPause::Awake() {
    if (ads == nullptr) return;
    panel_.name = "interstitial";
    panel_.layer = PanelStack::Layer::Overlay;
    if (ads->interstitialGroup != nullptr) panel_.root = &ads->interstitialGroup->gameObject();
    // Esc does what its close control does.
    Quillmoor::Ads::HouseAds* house = ads;
    panel_.dismiss = [house] {
        if (house->closeButton != nullptr) house->closeButton->OnClick.Raise();
    };
    openedSub_ = ads->OnOverlayOpened.Subscribe([this] { PanelStack::OpenPanel(panel_); });
    closedSub_ = ads->OnOverlayClosed.Subscribe([this] { PanelStack::ClosePanel(panel_); });
}

void AdPause::OnDestroy() {
    // Takes the panel off the stack if the object goes while the ad is open, since the stack was
    // handed this object's own panel_.
    PanelStack::ClosePanel(panel_);
}
