/*
 * Shows a result card while the king walks to the goal. The walk event sets everything off:
 * OnKingWalk rates and records the result, fills in the text and stars, then schedules the card's
 * fade in and fade out from the board's own delays. The localized texts are created in Start and
 * must exist for the details line to be filled. The subscription lasts only from OnEnable to
 * OnDisable.
 */
#include "ui/SolvedMoment.h"

#include <fmt/format.h>

#include <algorithm>

#include "board/CanvasGroupExtensions.h"
#include "data/LevelResults.h"
#include "engine/i18n/LocalizedText.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "level/LevelModel.h"
#include "play/BoardManager.h"
#include "aids/HintController.h"

namespace {
const char* const kStar = "\xE2\x98\x85";       // filled
const char* const kEmptyStar = "\xE2\x98\x86";  // outlined: the count reads without colour
}  // namespace

void SolvedMoment::Start() {
    if (Localization::Instance != nullptr) {
        details_ = std::make_unique<LocalizedText>(*Localization::Instance, detailsKey);
        detailsOne_ = std::make_unique<LocalizedText>(*Localization::Instance, detailsOneKey);
    }
    if (group != nullptr) CanvasGroupExtensions::Hide(*group);
}

void SolvedMoment::OnEnable() {
    walkSub_ = BoardManager::OnKingWalk.Subscribe(
        [this](const std::vector<Vec2>& stops) { OnKingWalk(stops); });
}

void SolvedMoment::OnDisable() {
    walkSub_.Reset();
}

void SolvedMoment::OnDestroy() {
    details_.reset();
    detailsOne_.reset();
}

void SolvedMoment::OnKingWalk(const std::vector<Vec2>& stops) {
    const BoardManager* board = BoardManager::Instance;
    if (board == nullptr || board->model == nullptr || group == nullptr) return;
    const int moves = board->currentTurn;
    // Without a hint controller best is -1, the same "not known" case that the details text
    // handles below.
    const int best =
        HintController::Instance != nullptr ? HintController::Instance->FewestMoves() : -1;
    shownStars_ = LevelResults::Stars(moves, best);
    // Recorded before any label is touched, so a card lacking labels or stars still stores the
    // result.
    LevelResults::Record(board->model->id, moves, shownStars_);

    if (details != nullptr && details_ != nullptr && detailsOne_ != nullptr) {
        // One move reads in the singular in every language the game speaks.
        const bool one = moves == 1;
        details->textKey = one ? detailsOneKey : detailsKey;
        const LocalizedText& text = one ? *detailsOne_ : *details_;
        try {
            // The translated pattern is only known at run time, so a malformed one throws here and
            // the bare move count is shown instead. With no positive best, the player's own count
            // fills both places.
            details->SetText(
                fmt::format(fmt::runtime(text.Text()), moves, best > 0 ? best : moves));
        } catch (const fmt::format_error&) {
            details->SetText(std::to_string(moves));
        }
    }
    // With shownStars_ at 2 the row reads filled, filled, outlined; at 0 all three are switched
    // off rather than shown outlined.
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
    // Timers left from an earlier walk would otherwise hide or show this card at the wrong moment.
    hide_.Kill();
    show_.Kill();
    CanvasGroup* g = group;
    const float fade = fadeTime;
    show_ = scene().Tweens().DelayedCall(&gameObject(), start, [g, fade] {
        CanvasGroupExtensions::FadeIn(*g, fade);
        g->interactable = false;
        g->blocksRaycasts = false;  // the board stays in view and the card takes no presses
    });
    // If start is 0.5, with 4 stops of 0.3, a closing delay of 1.0 and a fade of 0.25, end is 2.7
    // and the fade out begins at 2.45. On a very short walk the max holds it back until the fade
    // in has had its time.
    hide_ = scene().Tweens().DelayedCall(&gameObject(), std::max(end - fade, start + fade),
                                         [g, fade] { CanvasGroupExtensions::FadeOut(*g, fade); });
}
