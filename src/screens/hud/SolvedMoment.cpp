#include "screens/hud/SolvedMoment.h"

#include <algorithm>

#include "aids/HintController.h"
#include "engine/ui/CanvasGroupExtensions.h"
#include "data/LevelResults.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "level/LevelModel.h"
#include "play/BoardManager.h"
#include "screens/hud/ResultLine.h"

namespace {
const char* const kStar = "\xE2\x98\x85";       // filled
const char* const kEmptyStar = "\xE2\x98\x86";  // outlined: the count reads without colour
}  // namespace

void SolvedMoment::Awake() {
    panel_.name = "solved";
    panel_.layer = PanelStack::Layer::Overlay;
    // The level selector may open while the king walks; the board stays shut beneath it.
    panel_.menusAbove = true;
    panel_.root = group != nullptr ? &group->gameObject() : &gameObject();
}

void SolvedMoment::Start() {
    if (group != nullptr) CanvasGroupExtensions::Hide(*group);
}

void SolvedMoment::OnEnable() {
    walkSub_ = BoardManager::OnKingWalk.Subscribe(
        [this](const std::vector<Vec2>& stops) { OnKingWalk(stops); });
}

void SolvedMoment::OnDisable() {
    walkSub_.Reset();
    PanelStack::ClosePanel(panel_);
}

void SolvedMoment::OnKingWalk(const std::vector<Vec2>& stops) {
    const BoardManager* board = BoardManager::Instance;
    if (board == nullptr || board->model == nullptr || group == nullptr) return;
    const int moves = board->currentTurn;
    const int best =
        HintController::Instance != nullptr ? HintController::Instance->FewestMoves() : -1;
    shownStars_ = LevelResults::Stars(moves, best);
    LevelResults::Record(board->model->id, moves, shownStars_);

    if (details != nullptr) {
        // The player's best now counts this win.
        const ResultLine line =
            ResultLine::Make(moves, LevelResults::BestMoves(board->model->id), best);
        details->textKey = line.key;
        details->SetText(line.text);
    }
    for (int i = 0; i < 3; ++i) {
        if (stars[i] == nullptr) continue;
        const bool on = i < shownStars_;
        stars[i]->SetText(on ? kStar : kEmptyStar);
        stars[i]->color = on ? starOn : starOff;
        stars[i]->gameObject().SetActive(shownStars_ > 0);
    }

    // Inside the walk: in as the king sets out (the goal lights first), out before the
    // level ends and the loading panel comes.
    const float start = board->endLevelStartDelay;
    const float end = start + static_cast<float>(stops.size()) * board->kingStepDelay +
                      board->endLevelCompleteDelay;
    hide_.Kill();
    show_.Kill();
    PanelStack::OpenPanel(panel_);
    CanvasGroup* g = group;
    CanvasGroup* under = covers;
    const float fade = fadeTime;
    show_ = scene().Tweens().DelayedCall(&gameObject(), start, [g, under, fade] {
        if (under != nullptr) CanvasGroupExtensions::FadeOut(*under, fade);
        CanvasGroupExtensions::FadeIn(*g, fade);
        g->interactable = false;
        g->blocksRaycasts = false;  // the board stays in view and the card takes no presses
    });
    hide_ = scene().Tweens().DelayedCall(&gameObject(), std::max(end - fade, start + fade),
                                         [this, g, under, fade] {
                                             PanelStack::ClosePanel(panel_);
                                             CanvasGroupExtensions::FadeOut(*g, fade);
                                             if (under != nullptr)
                                                 CanvasGroupExtensions::FadeIn(*under, fade);
                                         });
}
