/*
 * Writes the current turn, and the fewest moves when known, into a label. Refresh runs every frame
 * but formats only when a number differs from the last one shown. A language callback does not
 * touch the label; it spoils the remembered count, so the next Refresh writes the new wording.
 */
#include "ui/MoveCounter.h"

#include <fmt/format.h>

#include "engine/i18n/LocalizedText.h"
#include "engine/ui/Label.h"
#include "play/BoardManager.h"
#include "aids/HintController.h"

void MoveCounter::Start() {
    if (Localization::Instance == nullptr) return;
    // Both texts follow the language; the numbers go into whichever is shown.
    moves_ = std::make_unique<LocalizedText>(*Localization::Instance, movesKey,
                                             [this](const std::string&) { shownMoves_ = -2; });
    movesBest_ = std::make_unique<LocalizedText>(*Localization::Instance, movesBestKey,
                                                 [this](const std::string&) { shownMoves_ = -2; });
    Refresh();
}

void MoveCounter::OnDestroy() {
    moves_.reset();
    movesBest_.reset();
}

void MoveCounter::Update() {
    Refresh();
}

void MoveCounter::Refresh() {
    // Also covers a Start that found no Localization; movesBest_ is created right after moves_, so
    // one test serves both.
    if (label == nullptr || moves_ == nullptr) return;
    const BoardManager* board = BoardManager::Instance;
    const int moves = board != nullptr ? board->currentTurn : 0;
    const int best =
        HintController::Instance != nullptr ? HintController::Instance->FewestMoves() : -1;
    if (moves == shownMoves_ && best == shownBest_) return;
    shownMoves_ = moves;
    shownBest_ = best;
    label->textKey = best > 0 ? movesBestKey : movesKey;
    try {
        // With 7 moves and a best of 5 both numbers are passed; a best of 0 or -1 passes the 7
        // alone.
        label->SetText(best > 0 ? fmt::format(fmt::runtime(movesBest_->Text()), moves, best)
                                : fmt::format(fmt::runtime(moves_->Text()), moves));
    } catch (const fmt::format_error&) {
        label->SetText(std::to_string(moves));  // a broken translation still counts
    }
}
