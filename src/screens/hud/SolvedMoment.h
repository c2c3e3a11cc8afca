#pragma once

#include <memory>
#include <string>

#include "engine/core/ColorRGBA.h"
#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"
#include "ui/PanelStack.h"

class CanvasGroup;
class Label;
class LocalizedText;

// A won level's moment: while the king walks, a card shows the moves against the player's
// best and the level's par, and one to three stars, and fades before the walk ends. The result is
// kept as the level's best when it beats the one stored.
class SolvedMoment : public Behaviour {
public:
    CanvasGroup* group = nullptr;
    // What the card lies over (the HUD's bottom buttons): faded out while the card shows,
    // so no label shows beside or through it. May be absent.
    CanvasGroup* covers = nullptr;
    Label* details = nullptr;
    Label* stars[3] = {nullptr, nullptr, nullptr};
    ColorRGBA starOn{0.93f, 0.75f, 0.35f, 1.0f};
    ColorRGBA starOff{0.45f, 0.47f, 0.55f, 1.0f};
    float fadeTime = 0.25f;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    int ShownStars() const { return shownStars_; }

private:
    void OnKingWalk(const std::vector<Vec2>& stops);
    Subscription walkSub_;
    TweenHandle show_, hide_;
    // The moment is on top from the start of the walk until the card fades: no menu opens
    // over the walk and the board takes no input.
    PanelStack::Panel panel_;
    int shownStars_ = 0;
};
