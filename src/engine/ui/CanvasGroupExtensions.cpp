#include "engine/ui/CanvasGroupExtensions.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

void CanvasGroupExtensions::Hide(CanvasGroup& group) {
    group.alpha = 0.0f;
    group.interactable = false;
    group.blocksRaycasts = false;
}

TweenHandle CanvasGroupExtensions::FadeIn(CanvasGroup& group, float time) {
    group.interactable = true;
    group.blocksRaycasts = true;
    return FadeTo(group, 1.0f, time);
}

TweenHandle CanvasGroupExtensions::FadeOut(CanvasGroup& group, float time) {
    group.interactable = false;
    group.blocksRaycasts = false;
    return FadeTo(group, 0.0f, time);
}

TweenHandle CanvasGroupExtensions::FadeTo(CanvasGroup& group, float to, float time) {
    // A zero-length fade shows its end value right away (a panel hidden on its first
    // frame must not flash); the tween is still started so callers can chain on it.
    group.fade.Kill();
    if (time <= 0.0f) group.alpha = to;
    CanvasGroup* g = &group;
    TweenHandle handle = group.scene().Tweens().Value(
        &group.gameObject(), [g] { return g->alpha; }, to, time > 0.0f ? time : 0.0f,
        [g](float a) { g->alpha = a; });
    handle.SetEase(Ease::OutQuart);
    group.fade = handle;
    return handle;
}
