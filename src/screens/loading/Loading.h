#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "ui/PanelStack.h"

class CanvasGroup;
class Label;
class RectTransform;

// The loading panel: covers the board while a level is built, shows the level's number,
// runs the build when its fade-in ends and fades out once the board is there.
class Loading : public Behaviour {
public:
    float FadeInTime = 0.5f;
    float FadeOutTime = 0.8f;
    RectTransform* loadingTransform = nullptr;
    CanvasGroup* CanvasComponent = nullptr;
    Label* FieldLabel = nullptr;
    // The callback of the latest Show; kept after it ran.
    std::function<void()> OnComplete;

    // Each end of the panel's fade-in, right after OnComplete.
    static inline Event<> OnLoadingAnimationEnd;

    void Awake() override;
    void OnDestroy() override;

    void Show(int level, std::function<void()> completeCallback);
    void OnBoardLoaded();

private:
    Subscription boardLoadedSub_;
    bool covering_ = false;  // the fade-in has ended: the next board is the one it waits for
    // Over everything from the start of its fade-in until the board is there.
    PanelStack::Panel panel_;
};
