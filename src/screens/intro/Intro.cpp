/*
 * Drives the title sequence as a chain of tween callbacks: fade-in, hold, fade-out, then either
 * play at once or a consent question whose acceptance starts play. A click cuts the first two
 * steps short and joins the chain at the fade-out. The two tween handles are static, like the
 * current instance, so the static entry point and the click handler share them.
 */
#include "screens/intro/Intro.h"

#include "engine/ui/CanvasGroupExtensions.h"
#include "data/ConsentStore.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "play/GameManager.h"
#include "screens/hud/UIManager.h"

namespace {

constexpr float kFadeInTime = 2.5f;
constexpr float kHoldTime = 2.0f;
constexpr float kFadeOutTime = 2.0f;
constexpr float kConsentFadeInTime = 2.0f;
constexpr float kConsentFadeOutTime = 0.5f;

void StartPlay() {
    if (GameManager::Instance)
        GameManager::Instance->Play();
    else
        Log::Error("No game manager: play cannot start");
}

}  // namespace

void Intro::Awake() {
    Instance = this;
    introPanel_.name = "intro";
    introPanel_.layer = PanelStack::Layer::Overlay;
    introPanel_.root = container ? &container->gameObject() : &gameObject();
    consentPanel_.name = "consent";
    consentPanel_.layer = PanelStack::Layer::Overlay;
}

void Intro::OnDestroy() {
    PanelStack::ClosePanel(introPanel_);
    PanelStack::ClosePanel(consentPanel_);
    // Cleared only when it still points here, so a later Intro that took over in Awake keeps its
    // place.
    if (Instance == this) Instance = nullptr;
}

void Intro::Play() {
    if (UIManager::Instance) UIManager::Instance->InstantHide();
    Intro* intro = Instance;
    if (!intro || !intro->container) {
        // Without a title screen the player still gets to play.
        Log::Error("No intro screen: play starts at once");
        StartPlay();
        return;
    }
    intro->animating = true;
    PanelStack::OpenPanel(intro->introPanel_);
    // The callbacks hold a reference that turns null, since the screen may be destroyed while a
    // tween is pending.
    ObjectRef<Intro> self(intro);
    inTween = CanvasGroupExtensions::FadeIn(*intro->container, kFadeInTime);
    inTween.OnComplete([self] {
        Intro* i = self.Get();
        if (!i) return;
        i->animating = false;
        // Without a click, the fade-out begins 2.5 + 2.0 = 4.5 after Play and ends at 6.5.
        introTween = i->scene().Tweens().DelayedCall(&i->gameObject(), kHoldTime, [self] {
            if (Intro* j = self.Get()) j->BeginGame();
        });
    });
}

void Intro::OnClick() {
    // Either the fade-in or the hold may be running; a hold timer left alive would call BeginGame
    // a second time.
    inTween.Kill();
    introTween.Kill();
    BeginGame();
}

void Intro::BeginGame() {
    animating = true;
    if (!container) return;
    ObjectRef<Intro> self(this);
    CanvasGroupExtensions::FadeOut(*container, kFadeOutTime).OnComplete([self] {
        Intro* intro = self.Get();
        if (!intro) return;
        // The title gives up its overlay before the consent panel or play takes over.
        PanelStack::ClosePanel(intro->introPanel_);
        if (ConsentStore::IsAccepted()) {
            StartPlay();
            return;
        }
        CanvasGroup* consent = intro->gdprContainer.Get();
        if (!consent) {
            // Nobody can accept without a panel; play rather than wait forever.
            Log::Error("No consent panel: play starts without consent");
            StartPlay();
            return;
        }
        intro->acceptSub_ = ConsentStore::OnAccept.Subscribe([self] {
            if (Intro* i = self.Get()) i->OnConsentAccepted();
        });
        // The root is set here and not in Awake, because the consent object is looked up only when
        // the question is needed.
        intro->consentPanel_.root = &consent->gameObject();
        PanelStack::OpenPanel(intro->consentPanel_);
        CanvasGroupExtensions::FadeIn(*consent, kConsentFadeInTime);
    });
}

void Intro::OnConsentAccepted() {
    PanelStack::ClosePanel(consentPanel_);
    if (CanvasGroup* consent = gdprContainer.Get()) {
        ObjectRef<CanvasGroup> panel(consent);
        ObjectRef<SceneObject> card = consentCard;
        CanvasGroupExtensions::FadeOut(*consent, kConsentFadeOutTime).OnComplete([panel, card] {
            if (!panel.Get()) return;
            SceneObject* object = card.Get();
            if (object && !object->IsBeingDestroyed()) object->Destroy();
        });
    }
    // Play starts at once, while the consent panel is still fading out over it.
    StartPlay();
}
