#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "ui/PanelStack.h"

class CanvasGroup;
class Image;

// The title screen: fades in, holds, fades out on its own or at a click, asks for
// consent once, then starts play at the current level.
class Intro : public Behaviour {
public:
    CanvasGroup* container = nullptr;
    Image* logo = nullptr;
    // The consent panel; it may be gone once consent is given.
    ObjectRef<CanvasGroup> gdprContainer;
    // The consent panel's card, which carries the consent component; destroyed once the
    // panel has faded out after acceptance, if still there.
    ObjectRef<SceneObject> consentCard;

    static inline Intro* Instance = nullptr;
    static inline TweenHandle introTween;  // the pending hold timer
    static inline TweenHandle inTween;     // the running fade-in
    bool animating = false;

    void Awake() override;
    void OnDestroy() override;

    static void Play();
    void OnClick();
    void BeginGame();

private:
    void OnConsentAccepted();
    Subscription acceptSub_;
    // The title screen and the consent question lie over everything while shown.
    PanelStack::Panel introPanel_, consentPanel_;
};
