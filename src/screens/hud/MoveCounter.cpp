/*
 * Keeps the HUD's move line current by polling the board, the stored results and the hint search
 * each frame, and rewrites the label only when something shown has changed.
 */
#include "screens/hud/MoveCounter.h"

#include "aids/HintController.h"
#include "data/LevelResults.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Label.h"
#include "level/LevelModel.h"
#include "play/BoardManager.h"
#include "screens/hud/ResultLine.h"

void MoveCounter::Refresh() {
    if (label == nullptr || Localization::Instance == nullptr) return;
    const BoardManager* board = BoardManager::Instance;
    const int moves = board != nullptr ? board->currentTurn : 0;
    const int best =
        board != nullptr && board->model != nullptr ? LevelResults::BestMoves(board->model->id) : 0;
    const int par =
        HintController::Instance != nullptr ? HintController::Instance->FewestMoves() : -1;
    const std::string& language = Localization::Instance->CurrentLanguage();
    // The shown values start at -2, which differs from the -1 used for an unknown par, so the
    // first refresh writes the label. The language is compared too, so switching it redraws the
    // line.
    if (moves == shownMoves_ && best == shownBest_ && par == shownPar_ &&
        language == shownLanguage_)
        return;
    shownMoves_ = moves;
    shownBest_ = best;
    shownPar_ = par;
    shownLanguage_ = language;
    const ResultLine line = ResultLine::Make(moves, best, par);
    label->textKey = line.key;
    label->SetText(line.text);
}
