#include "screens/outro/Outro.h"

#include "engine/ui/CanvasGroupExtensions.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "screens/intro/Intro.h"
#include "screens/hud/UIManager.h"

namespace {
constexpr float kFadeDelay = 0.5f;
constexpr float kFadeTime = 2.0f;
}  // namespace

void Outro::Awake() {
    Instance = this;
    panel_.name = "outro";
    panel_.layer = PanelStack::Layer::Overlay;
    panel_.root = container ? &container->gameObject() : &gameObject();
}

void Outro::Start() {
    if (container) CanvasGroupExtensions::FadeOut(*container, 0.0f);
}

void Outro::OnDestroy() {
    PanelStack::ClosePanel(panel_);
    if (Instance == this) Instance = nullptr;
}

void Outro::Play() {
    if (UIManager::Instance) UIManager::Instance->Hide();
    Outro* outro = Instance;
    if (!outro || !outro->container) {
        Log::Error("No outro screen: the intro runs again");
        Intro::Play();
        return;
    }
    PanelStack::OpenPanel(outro->panel_);
    outro->fadeIn_ = CanvasGroupExtensions::FadeIn(*outro->container, kFadeTime);
    outro->fadeIn_.SetDelay(kFadeDelay);
}

void Outro::OnClick() {
    if (!container) return;
    // The screen takes clicks from the moment its fade-in is scheduled; a click before
    // that fade has finished must not let it bring the screen back over the intro.
    fadeIn_.Kill();
    ObjectRef<Outro> self(this);
    CanvasGroupExtensions::FadeOut(*container, kFadeTime).OnComplete([self] {
        if (Outro* o = self.Get()) PanelStack::ClosePanel(o->panel_);
        Intro::Play();
    });
}
