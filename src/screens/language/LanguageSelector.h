#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Behaviour.h"
#include "ui/PanelStack.h"

class CanvasGroup;
class RectTransform;

// The language panel: applies the stored (or the system's) language on its first frame,
// opens over the hidden board from its HUD control, and applies the language the player
// picks. A press outside the open panel closes it.
class LanguageSelector : public Behaviour {
public:
    CanvasGroup* canvasGroup = nullptr;
    RectTransform* languageSelectorTransform = nullptr;
    bool isOpen = false;
    // The control that toggles the panel. A press on it is left to its own click, so
    // pressing it while the panel is open closes the panel once instead of closing it as a
    // press outside and reopening it on the release.
    RectTransform* toggleTransform = nullptr;

    static constexpr float kFadeInTime = 0.2f;
    static constexpr float kFadeOutTime = 0.25f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ToggleLevelSelector();
    void OpenLanguagelSelector();
    void CloseLanguageSelector();
    void OnSelectButtonClick(const std::string& language);

private:
    // Records the code as the active one, then switches the texts to it.
    static void Apply(const std::string& code);
    bool OnToggle(Vec2 screenPoint) const;
    void CloseAndShowBoard();
    Subscription buttonClick_;
    PanelStack::Panel panel_;
};
