/*
 * Puts a level on the game's board and brings the player back afterwards. PlayTest plays the level
 * being edited and PlaySaved one from My levels; both go through LoadOnBoard, which may refuse,
 * and only then set playTesting_ or playingSaved_. OnOwnLevelEnded reads those flags to choose
 * between returning to the editor and opening My levels. ShowSolution is a play-test with the
 * solver's moves pressed on a timer.
 */
#include "engine/ui/CanvasGroupExtensions.h"
#include "board/Tile.h"
#include "data/LevelResults.h"
#include "engine/i18n/Localization.h"
#include "play/BoardManager.h"
#include "play/GameManager.h"
#include "rules/LevelValidator.h"
#include "screens/editor/controller/LevelEditor.h"

// ---- Play ----

bool LevelEditor::LoadOnBoard(const LevelModel& level, const std::string& title) {
    // The level file's own checks, on the starting board and on the positions a few moves
    // on: a level the game would refuse to load never reaches the board.
    LevelValidator::Options checks;
    checks.exploreStates = kGateStates;
    // Warnings don't stop play. The first finding that isn't one does, and later findings are not
    // reported.
    for (const LevelValidator::Finding& finding : LevelValidator::ValidateLevel(level, checks)) {
        if (finding.warning) continue;
        const auto square = LevelCheck::FaultSquare(finding.message);
        Line("play refused " + finding.message);
        // The message gets the square only when the fault's text names one; otherwise the first
        // value is empty and the other status key is used.
        Status(square ? "editor_fault_level_at" : "editor_fault_level",
               {square ? SquareText(*square) : std::string(), finding.message});
        if (onMineChanged) onMineChanged();
        return false;
    }
    // The board is switched back on before the level loads, as BackToEditor turns it off.
    // GameManager::Instance is used unchecked here, so callers test it for null first.
    if (BoardManager::Instance) BoardManager::Instance->Enable();
    GameManager::Instance->LoadOwnLevel(level, title);
    return true;
}

void LevelEditor::PlayTest() {
    if (GameManager::Instance == nullptr) return;
    const LevelModel level = Level().ToLevel(0);
    const std::string title = Localization::Instance != nullptr
                                  ? Localization::Instance->GetText("editor_title")
                                  : std::string("Level editor");
    // Refused, the editor stays open on the level, the message naming the fault.
    if (!LoadOnBoard(level, editingName_.empty() ? title : editingName_)) return;
    // Set only once the level is on the board, since ShowSolution looks at this flag to learn
    // whether there is a game to play the moves in.
    playTesting_ = true;
    playingSaved_ = false;
    HideEditor();
    if (backGroup != nullptr) CanvasGroupExtensions::FadeIn(*backGroup, kFadeTime);
    Line("play");
}

void LevelEditor::ShowSolution() {
    const LevelCheck::Outcome* outcome = Outcome();
    if (outcome == nullptr || !outcome->Solvable()) {
        Line("solution refused not proven");
        Status("editor_status_check_first");
        return;
    }
    // A copy, so the replay doesn't depend on the outcome still being there after PlayTest.
    const std::vector<LevelSolver::Step> steps = outcome->solution;
    PlayTest();
    if (!playTesting_) return;
    // Each move as the player clicks it: the piece, then its target, with time between for
    // the slides the move sets off.
    constexpr float kFirst = 0.8f, kBetween = 1.4f, kToTarget = 0.45f;
    auto press = [](Vec2 square) {
        // The board and tile are looked up when the timer fires, not when it is set, so a press
        // with no board or no tile at that square does nothing.
        BoardManager* board = BoardManager::Instance;
        if (board == nullptr) return;
        if (Tile* tile = board->GetTileAt(square)) tile->OnMouseDown();
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        // Move 0 presses its piece at 0.8 s and its target at 1.25 s; move 1 at 2.2 s and 2.65 s.
        // That leaves 0.95 s after each target for the slides.
        const float at = kFirst + kBetween * static_cast<float>(i);
        const Vec2 from = steps[i].from, to = steps[i].to;
        replay_.push_back(
            scene().Tweens().DelayedCall(&gameObject(), at, [press, from] { press(from); }));
        replay_.push_back(scene().Tweens().DelayedCall(&gameObject(), at + kToTarget,
                                                       [press, to] { press(to); }));
    }
    Line("solution " + std::to_string(steps.size()) + " moves");
}

void LevelEditor::BackToEditor() {
    if (!playTesting_) return;
    // Presses still waiting are cancelled first, or they would go on clicking tiles behind the
    // editor.
    for (TweenHandle& h : replay_) h.Kill();
    replay_.clear();
    playTesting_ = false;
    if (backGroup != nullptr) CanvasGroupExtensions::FadeOut(*backGroup, kFadeTime);
    // The board is turned off and the editor shown only if its panel really opened.
    if (PanelStack::OpenPanel(editorPanel_)) {
        if (BoardManager::Instance) BoardManager::Instance->Disable();
        if (editorGroup != nullptr) CanvasGroupExtensions::FadeIn(*editorGroup, kFadeTime);
    }
    Line("back");
    Changed();
}

bool LevelEditor::PlaySaved(int id) {
    const MyLevels::Entry* entry = mine_->Find(id);
    if (entry == nullptr || GameManager::Instance == nullptr) {
        Line("play refused no level " + std::to_string(id));
        return false;
    }
    // The game knows the level by GameId(id), not by its My levels id, and that is the id
    // OnOwnLevelEnded gets back.
    const LevelModel level = entry->level.ToLevel(MyLevels::GameId(id));
    const std::string name = entry->name;
    if (!LoadOnBoard(level, name)) return false;
    playingSaved_ = true;
    playTesting_ = false;
    ownWon_ = false;
    HideEditor();
    HideMine();
    Line("play " + std::to_string(id) + " " + name);
    return true;
}

void LevelEditor::OnOwnLevelEnded(int id, int moves) {
    // The test comes first and leaves playTesting_ set, because BackToEditor returns at once
    // without it.
    if (playTesting_) {
        Line("won test " + std::to_string(moves));
        BackToEditor();
        return;
    }
    if (!playingSaved_ || id <= MyLevels::GAME_ID_BASE) return;
    playingSaved_ = false;
    ownWon_ = true;
    // The log shows the My levels id, so the base comes off: base + 3 is logged as 3. The stars
    // are looked up under the full game id.
    const int mine = id - MyLevels::GAME_ID_BASE;
    Line("won " + std::to_string(mine) + " " + std::to_string(moves) + " moves " +
         std::to_string(LevelResults::BestStars(id)) + " stars");
    OpenMine();
}
