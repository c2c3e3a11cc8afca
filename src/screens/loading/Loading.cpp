#include "screens/loading/Loading.h"

#include <string>

#include "engine/ui/CanvasGroupExtensions.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "play/BoardManager.h"
#include "screens/hud/UIManager.h"

namespace {
constexpr float kGrownScale = 1.2f;
}

void Loading::Awake() {
    panel_.name = "loading";
    panel_.layer = PanelStack::Layer::Overlay;
    panel_.root = CanvasComponent ? &CanvasComponent->gameObject() : &gameObject();
}

void Loading::OnDestroy() {
    PanelStack::ClosePanel(panel_);
}

void Loading::Show(int level, std::function<void()> completeCallback) {
    PanelStack::OpenPanel(panel_);
    // One subscription at a time: a second Show before the board arrives must not fade
    // the panel out twice.
    boardLoadedSub_ = BoardManager::OnBoardLoaded.Subscribe([this] {
        // The board to wait for is the one built once the fade-in ends: one built before (a
        // restart's rebuild falling due) must not take the panel away, with the build still
        // to come.
        if (covering_) OnBoardLoaded();
    });
    covering_ = false;
    OnComplete = std::move(completeCallback);
    if (UIManager::Instance) UIManager::Instance->Hide();
    if (FieldLabel) FieldLabel->SetText(std::to_string(level));
    if (loadingTransform) {
        scene()
            .Tweens()
            .ScaleLocal(loadingTransform->gameObject(), Vec3{kGrownScale, kGrownScale, kGrownScale},
                        FadeInTime)
            .SetEase(Ease::OutQuart);
    }
    ObjectRef<Loading> self(this);
    auto finished = [self] {
        Loading* panel = self.Get();
        if (!panel) return;
        panel->covering_ = true;
        // A copy: the callback may start another load and replace OnComplete meanwhile.
        if (auto callback = panel->OnComplete) callback();
        if (OnLoadingAnimationEnd.HasSubscribers()) OnLoadingAnimationEnd.Raise();
    };
    if (CanvasComponent) {
        CanvasGroupExtensions::FadeIn(*CanvasComponent, FadeInTime).OnComplete(finished);
    } else {
        scene().Tweens().DelayedCall(&gameObject(), FadeInTime, finished);
    }
}

void Loading::OnBoardLoaded() {
    boardLoadedSub_.Reset();
    PanelStack::ClosePanel(panel_);
    ObjectRef<Loading> self(this);
    auto finished = [self] {
        Loading* panel = self.Get();
        if (!panel) return;
        if (panel->loadingTransform)
            panel->loadingTransform->gameObject().SetLocalScale(Vec3::One());
        if (UIManager::Instance) UIManager::Instance->Show();
    };
    if (CanvasComponent) {
        CanvasGroupExtensions::FadeOut(*CanvasComponent, FadeOutTime).OnComplete(finished);
    } else {
        scene().Tweens().DelayedCall(&gameObject(), FadeOutTime, finished);
    }
}
