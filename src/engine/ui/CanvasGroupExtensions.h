#pragma once

#include "engine/tween/Tween.h"

class CanvasGroup;

// How every panel and screen opens and closes: the input flags change at once, the
// alpha follows with an out-quartic ease.
class CanvasGroupExtensions {
public:
    // At once: invisible, not interactable, lets presses through.
    static void Hide(CanvasGroup& group);
    // Interactable and blocking at once; alpha from where it is to 1 over `time`.
    static TweenHandle FadeIn(CanvasGroup& group, float time);
    // Not interactable and not blocking at once; alpha from where it is to 0 over `time`.
    static TweenHandle FadeOut(CanvasGroup& group, float time);

private:
    static TweenHandle FadeTo(CanvasGroup& group, float to, float time);
};
