/*
 * Drives the level editor: squares pressed on screen and lines of script both become edits on an
 * undo history, and each result is reported through OnEditLine and a status key. Saving and
 * pasting go through a solver check first; what happens when it ends is kept in after_ and carried
 * out by Finish. A level under test or a saved one is played on the game's own board, so the
 * editor and the list of levels disable that board while open and hand it back on closing. The
 * flags playTesting_, playingSaved_ and ownWon_ record which of these games is running or just
 * won.
 */
#include "ui/LevelEditor.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "board/CanvasGroupExtensions.h"
#include "board/Tile.h"
#include "data/DataManager.h"
#include "data/LevelResults.h"
#include "editor/LevelCode.h"
#include "engine/core/Clipboard.h"
#include "engine/core/Log.h"
#include "engine/i18n/Localization.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "play/BoardManager.h"
#include "play/GameManager.h"
#include "ui/NameEntry.h"
#include "ui/UIManager.h"

namespace {

constexpr float kFadeTime = 0.2f;

struct Named {
    const char* name;
    char code;
};
constexpr Named kPieces[] = {{"king", 'k'},  {"bishop", 'b'}, {"knight", 'n'},
                             {"queen", 'q'}, {"rook", 'r'},   {"pawn", 'p'}};

// Takes the full name or its single letter, so "knight" and "n" both give 'n'. Anything else gives
// 0, which callers must test for.
char PieceCode(const std::string& word) {
    for (const Named& p : kPieces)
        if (word == p.name || (word.size() == 1 && word[0] == p.code)) return p.code;
    return 0;
}

// Tries the spelling ToText gives for each kind first, then the piece names and letters of
// PieceCode. The loop relies on Any being the last enumerator.
std::optional<PieceType::PieceList> KindFromWord(const std::string& word) {
    if (word == "any" || word == "Any") return PieceType::PieceList::Any;
    for (int k = 0; k <= static_cast<int>(PieceType::PieceList::Any); ++k) {
        const auto kind = static_cast<PieceType::PieceList>(k);
        if (word == ToText(kind)) return kind;
    }
    return PieceType::FromCode(PieceCode(word));
}

// Accepts the exact spelling of ToText or the same word all in lower case, but no other mix of
// cases. The loop relies on DownRight being the last direction.
std::optional<MovableDirection> DirectionFromWord(const std::string& word) {
    for (int d = 0; d <= static_cast<int>(MovableDirection::DownRight); ++d) {
        const auto direction = static_cast<MovableDirection>(d);
        std::string name = ToText(direction);
        std::string lower = name;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (word == name || word == lower) return direction;
    }
    return std::nullopt;
}

// Never returns, so code after a call may rely on what was just tested, as RunScript does when it
// dereferences the kind and the direction.
[[noreturn]] void Malformed(const std::string& line, const std::string& why) {
    throw std::runtime_error("edit " + line + ": " + why);
}

// Reads into a long long and tests the range before narrowing, so a number such as 40000000000 is
// refused instead of being cut down to some other int. Whole numbers from -1000 to 1000 pass;
// whether one suits the board is left to the edit.
int Whole(std::istringstream& in, const std::string& line, const char* what) {
    long long v = 0;
    if (!(in >> v) || v < -1000 || v > 1000) Malformed(line, std::string("expected ") + what);
    return static_cast<int>(v);
}

// Takes the remainder of the line with its inner spaces, so a level name may have several words.
// Only blanks in front are dropped; a line with nothing but blanks gives an empty string.
std::string Rest(std::istringstream& in) {
    std::string rest;
    std::getline(in, rest);
    const auto first = rest.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : rest.substr(first);
}

// "My level 3" in the player's language, numbered past the names already used.
std::string DefaultName(const MyLevels& mine) {
    std::string pattern = "My level {0}";
    if (Localization::Instance != nullptr) {
        const std::string text = Localization::Instance->GetText("editor_default_name");
        // A translation without the placeholder is passed over: the replace below needs a position
        // for "{0}" and would throw without one, and every number would give the same name.
        if (text.find("{0}") != std::string::npos) pattern = text;
    }
    // Starts one past the number of levels and goes up until a name is free. With two levels saved
    // the first try is 3; if a level already has that name, 4 is next.
    for (int n = static_cast<int>(mine.Levels().size()) + 1;; ++n) {
        std::string name = pattern;
        name.replace(name.find("{0}"), 3, std::to_string(n));
        if (mine.FindByName(name) == nullptr) return name;
    }
}

// Joins the board's rows with '/' so that the whole board fits on one reported line.
std::string BoardText(const EditableLevel& level) {
    std::string board = level.ToLevel(0).board;
    std::replace(board.begin(), board.end(), '\n', '/');
    return board;
}

}  // namespace

void LevelEditor::Awake() {
    // The first editor to wake keeps the role; a later one leaves Instance as it is.
    if (Instance == nullptr) Instance = this;
    mine_ = std::make_unique<MyLevels>(settingsFolder);
    // The panel callbacks hold an ObjectRef and test it on each call, so they do nothing once the
    // editor is gone. The ownEnd_ subscription captures this directly and therefore has to be
    // reset in OnDestroy.
    ObjectRef<LevelEditor> self(this);
    editorPanel_.name = "LevelEditor";
    editorPanel_.contains = [self](Vec2 at) {
        // The editor fills the screen: no press is outside it.
        (void)at;
        return self.Get() != nullptr;
    };
    editorPanel_.dismiss = [self] {
        if (LevelEditor* e = self.Get()) e->CloseEditor();
    };
    minePanel_.name = "MyLevels";
    minePanel_.contains = [self](Vec2 at) {
        LevelEditor* e = self.Get();
        // Without a card to measure against, every press counts as inside, so none of them
        // dismisses the list.
        return e == nullptr || e->mineCard == nullptr || e->mineCard->Contains(at);
    };
    minePanel_.dismiss = [self] {
        if (LevelEditor* e = self.Get()) e->CloseMine();
    };
    ownEnd_ = BoardManager::OnOwnLevelEnded.Subscribe(
        [this](int id, int moves) { OnOwnLevelEnded(id, moves); });
}

void LevelEditor::Start() {
    // The focus ring and the pad's steps stay on the screen in front.
    if (editorGroup != nullptr) editorPanel_.root = &editorGroup->gameObject();
    if (mineGroup != nullptr) minePanel_.root = &mineGroup->gameObject();
    if (editorGroup != nullptr) CanvasGroupExtensions::Hide(*editorGroup);
    if (mineGroup != nullptr) CanvasGroupExtensions::Hide(*mineGroup);
    if (backGroup != nullptr) CanvasGroupExtensions::Hide(*backGroup);
}

void LevelEditor::OnDestroy() {
    check_.Cancel();
    ownEnd_.Reset();
    PanelStack::ClosePanel(editorPanel_);
    PanelStack::ClosePanel(minePanel_);
    if (Instance == this) Instance = nullptr;
}

void LevelEditor::Update() {
    if (check_.Running()) {
        // Collect(false) does not wait: while the check is still at work there is no outcome, and
        // the next frame asks again.
        if (auto outcome = check_.Collect(false)) Finish(std::move(*outcome));
    }
    // A shipped level picked while testing one of ours ends the test.
    if ((playTesting_ || playingSaved_) && BoardManager::Instance != nullptr &&
        BoardManager::Instance->boardLoaded && !BoardManager::Instance->OwnLevel()) {
        playingSaved_ = false;
        ownWon_ = false;
        if (playTesting_) {
            playTesting_ = false;
            // Clicks that ShowSolution has scheduled but not yet made would otherwise land on the
            // level just loaded.
            for (TweenHandle& h : replay_) h.Kill();
            replay_.clear();
            if (backGroup != nullptr) CanvasGroupExtensions::FadeOut(*backGroup, kFadeTime);
        }
    }
    // The editor's undo and redo take the keys play uses for its own.
    const Input* input = Input::Instance;
    if (input == nullptr || !EditorOpen() || !input->GetKey(Key::Ctrl)) return;
    const bool shift = input->GetKey(Key::Shift);
    // Ctrl+Z undoes; Ctrl+Y and Ctrl+Shift+Z both redo. Shift is tested in the first branch so
    // that Ctrl+Shift+Z does not undo.
    if (input->GetKeyDown(Key::Z) && !shift)
        Undo();
    else if (input->GetKeyDown(Key::Y) || (input->GetKeyDown(Key::Z) && shift))
        Redo();
}

// ---- Screens ----

bool LevelEditor::EditorOpen() const {
    // With a PanelStack, the stack decides. Without one the group's alpha does, so a screen that
    // is fading out still counts as open until its alpha reaches 0.
    return PanelStack::Instance != nullptr ? PanelStack::Instance->IsOpen(editorPanel_)
                                           : editorGroup != nullptr && editorGroup->alpha > 0.0f;
}

bool LevelEditor::MineOpen() const {
    return PanelStack::Instance != nullptr ? PanelStack::Instance->IsOpen(minePanel_)
                                           : mineGroup != nullptr && mineGroup->alpha > 0.0f;
}

// Starts from a blank level with no saved id, no name, no selected trigger and no check result.
// Each side is clamped to 1..MAX_SIDE, so a width of 0 becomes 1. It may be called while the
// editor is already open; then only the content changes and the panel is not opened again.
void LevelEditor::OpenNew(int width, int height) {
    history_.Reset(EditableLevel(std::clamp(width, 1, EditableLevel::MAX_SIDE),
                                 std::clamp(height, 1, EditableLevel::MAX_SIDE)));
    editingId_ = 0;
    editingName_.clear();
    selectedTrigger_.reset();
    outcome_.reset();
    tool_ = Tool::Plain;
    HideMine();
    if (!EditorOpen()) {
        // The board is disabled only after the panel stack has accepted the panel, so a refusal
        // does not leave the player with a dead board.
        if (!PanelStack::OpenPanel(editorPanel_)) return;
        if (BoardManager::Instance) BoardManager::Instance->Disable();
        if (editorGroup != nullptr) CanvasGroupExtensions::FadeIn(*editorGroup, kFadeTime);
    }
    Line("open new " + std::to_string(Level().Width()) + "x" + std::to_string(Level().Height()));
    Status("editor_status_ready");
}

bool LevelEditor::OpenSaved(int id) {
    const MyLevels::Entry* entry = mine_->Find(id);
    if (entry == nullptr) {
        Line("open refused no level " + std::to_string(id));
        return false;
    }
    // Level and name are copied out first, so nothing below depends on the entry in the store.
    const EditableLevel level = entry->level;
    const std::string name = entry->name;
    OpenNew(level.Width(), level.Height());
    // OpenNew has put a blank level in the history and cleared the id and name, so all three are
    // set after it. Set earlier, they would be lost, and a save would add a second level instead
    // of replacing this one.
    history_.Reset(level);
    editingId_ = id;
    editingName_ = name;
    Line("open " + std::to_string(id) + " " + name);
    Changed();
    return true;
}

void LevelEditor::CloseEditor() {
    if (!EditorOpen()) return;
    // HideEditor only takes the screen away; RestoreBoard then gives the board back. PlayTest and
    // PlaySaved call HideEditor alone because they load a board of their own next.
    HideEditor();
    RestoreBoard();
    Line("close");
}

// Drops a pending name question and a running check even if the editor is not open. Clearing
// after_ with the check means a save or paste that was waiting for its result is given up, not
// carried out later.
void LevelEditor::HideEditor() {
    if (nameEntry != nullptr) nameEntry->Cancel();
    check_.Cancel();
    after_ = AfterCheck::Nothing;
    if (!EditorOpen()) return;
    PanelStack::ClosePanel(editorPanel_);
    if (editorGroup != nullptr) CanvasGroupExtensions::FadeOut(*editorGroup, kFadeTime);
}

// Decides what the player finds after the editor or the list closes. A saved level still being
// played simply resumes; a test board, or a saved level that has been won, gives way to the
// player's current level from DataManager.
void LevelEditor::RestoreBoard() {
    BoardManager* board = BoardManager::Instance;
    if (board == nullptr) return;
    // Id 0 marks a test: PlayTest builds its board with ToLevel(0), while PlaySaved uses an id
    // from MyLevels::GameId.
    const bool test = board->OwnLevel() && board->model != nullptr && board->model->id == 0;
    if (board->OwnLevel() && (ownWon_ || test) && GameManager::Instance && DataManager::Instance) {
        ownWon_ = false;
        board->Enable();
        GameManager::Instance->LoadLevel(DataManager::Instance->CurrentLevel());
        return;
    }
    board->Enable();
}

void LevelEditor::OpenMine() {
    if (MineOpen()) return;
    if (!PanelStack::OpenPanel(minePanel_)) return;
    if (BoardManager::Instance) BoardManager::Instance->Disable();
    if (mineGroup != nullptr) CanvasGroupExtensions::FadeIn(*mineGroup, kFadeTime);
    if (onMineChanged) onMineChanged();
    Line("mine " + std::to_string(mine_->Levels().size()));
}

void LevelEditor::CloseMine() {
    if (!MineOpen()) return;
    HideMine();
    // With the editor still open the board has to stay disabled; closing the editor restores it
    // later.
    if (!EditorOpen()) RestoreBoard();
}

// Takes the list away without touching the board, for callers that go on to the editor or to a
// game. The name question is cancelled first, since a rename is asked from a level of this list.
void LevelEditor::HideMine() {
    if (nameEntry != nullptr) nameEntry->Cancel();
    if (!MineOpen()) return;
    PanelStack::ClosePanel(minePanel_);
    if (mineGroup != nullptr) CanvasGroupExtensions::FadeOut(*mineGroup, kFadeTime);
}

// ---- Edits ----

bool LevelEditor::Edit(const std::string& what, const std::function<bool(EditableLevel&)>& edit) {
    // The way an edit reaches the history, from the screen and from scripts alike. It has three
    // ends: refused (EditRefused is caught, reported, and false returned), unchanged (reported as
    // such, status left alone) and changed. Only the last returns true, so callers can hang
    // follow-up steps such as selecting a trigger on it.
    bool changed = false;
    try {
        changed = history_.Apply(edit);
    } catch (const EditRefused& e) {
        Line("refused " + what + ": " + e.what());
        Status("editor_status_refused");
        return false;
    }
    Line(what + (changed ? "" : " unchanged"));
    if (changed) {
        // An edit may take away the square or trigger that was selected. The selection goes with
        // it, so that a later press with the block tool does not aim at a trigger that is no
        // longer there.
        if (selectedTrigger_ && !Level().TriggerAt(*selectedTrigger_)) selectedTrigger_.reset();
        Status("editor_status_ready");
    }
    return changed;
}

// Turns one press into the edit of the current tool. The trigger tool depends on the square: a
// free one gets a trigger with the current settings, one with a trigger becomes selected, and
// pressing the selected one again removes it.
void LevelEditor::PressSquare(EditSquare s) {
    const std::string at = SquareText(s);
    auto piece = [&](char code, const char* name) {
        Edit(std::string("piece ") + at + " " + name,
             [s, code](EditableLevel& l) { return l.SetPiece(s, code); });
    };
    switch (tool_) {
        case Tool::Plain:
            Edit("tile " + at + " plain", [s](EditableLevel& l) { return l.SetTile(s, false); });
            break;
        case Tool::Hole:
            Edit("tile " + at + " hole", [s](EditableLevel& l) { return l.SetTile(s, true); });
            break;
        case Tool::King:
            piece('k', "king");
            break;
        case Tool::Bishop:
            piece('b', "bishop");
            break;
        case Tool::Knight:
            piece('n', "knight");
            break;
        case Tool::Queen:
            piece('q', "queen");
            break;
        case Tool::Rook:
            piece('r', "rook");
            break;
        case Tool::Pawn:
            piece('p', "pawn");
            break;
        case Tool::Goal:
            Edit("goal " + at, [s](EditableLevel& l) { return l.SetGoal(s); });
            break;
        case Tool::Trigger: {
            // A press on the selected trigger takes it away; elsewhere it marks one.
            if (selectedTrigger_ == s && Level().TriggerAt(s)) {
                Edit("trigger " + at + " none",
                     [s](EditableLevel& l) { return l.RemoveTrigger(s); });
                selectedTrigger_.reset();
                Changed();
                break;
            }
            // Copied into locals so that the lambda below holds the values themselves instead of
            // reaching them through this.
            const auto kind = triggerKind_;
            const auto direction = triggerDirection_;
            const int steps = triggerSteps_;
            const EditTrigger* existing = Level().TriggerAt(s);
            if (existing != nullptr) {
                // Selecting a trigger shows its settings rather than overwriting them.
                selectedTrigger_ = s;
                triggerKind_ = existing->kind;
                // Only the first block's direction and steps are shown. A trigger without blocks
                // leaves both settings as they were.
                if (!existing->blocks.empty()) {
                    triggerDirection_ = existing->blocks[0].direction;
                    triggerSteps_ = existing->blocks[0].steps;
                }
                Line("select trigger " + at);
                Changed();
                break;
            }
            if (Edit("trigger " + at + " " + ToText(kind) + " " + ToText(direction) + " " +
                         std::to_string(steps),
                     [=](EditableLevel& l) { return l.SetTrigger(s, kind, direction, steps); })) {
                selectedTrigger_ = s;
                Changed();
            }
            break;
        }
        case Tool::Block: {
            // A block tile belongs to a trigger, so one has to be selected first; otherwise the
            // press edits nothing and the status asks for it.
            if (!selectedTrigger_) {
                Line("refused block " + at + ": no trigger selected");
                Status("editor_status_pick_trigger");
                break;
            }
            const EditSquare t = *selectedTrigger_;
            // Presses on screen work on block 0 of the trigger; the script's block command can
            // name another.
            Edit("block " + SquareText(t) + " " + at,
                 [t, s](EditableLevel& l) { return l.ToggleBlockTile(t, 0, s); });
            break;
        }
    }
    // An edit that leaves the level unchanged sets no status and so raises no onChanged by itself;
    // this call covers that case too.
    Changed();
}

void LevelEditor::Undo() {
    Line(history_.Undo() ? "undo" : "undo nothing");
    Changed();
}

void LevelEditor::Redo() {
    Line(history_.Redo() ? "redo" : "redo nothing");
    Changed();
}

// Takes differences, not sizes: on a 4x4 level, Grow(1, 0) asks for 5x4 and Grow(0, -1) for 4x3.
// The limits are not tested here; if Resize throws EditRefused, Edit reports it.
void LevelEditor::Grow(int dx, int dy) {
    const int w = Level().Width() + dx, h = Level().Height() + dy;
    Edit("size " + std::to_string(w) + "x" + std::to_string(h),
         [w, h](EditableLevel& l) { return l.Resize(w, h); });
    Changed();
}

void LevelEditor::CycleTriggerKind() {
    triggerKind_ = static_cast<PieceType::PieceList>((static_cast<int>(triggerKind_) + 1) % 7);
    // This control never settles on King: a step that lands there takes Any instead.
    if (triggerKind_ == PieceType::PieceList::King) triggerKind_ = PieceType::PieceList::Any;
    // With a trigger selected the new kind is written to it at once, as an edit of its own. With
    // none selected it only becomes the setting for the next trigger placed.
    if (selectedTrigger_) {
        const EditSquare s = *selectedTrigger_;
        const auto kind = triggerKind_;
        const auto direction = triggerDirection_;
        const int steps = triggerSteps_;
        Edit("trigger " + SquareText(s) + " " + ToText(kind),
             [=](EditableLevel& l) { return l.SetTrigger(s, kind, direction, steps); });
    }
    Changed();
}

void LevelEditor::CycleTriggerDirection() {
    // Wraps round after the eighth direction, which needs the directions to be numbered 0 to 7
    // without gaps.
    triggerDirection_ =
        static_cast<MovableDirection>((static_cast<int>(triggerDirection_) + 1) % 8);
    if (selectedTrigger_) {
        const EditSquare s = *selectedTrigger_;
        const auto kind = triggerKind_;
        const auto direction = triggerDirection_;
        const int steps = triggerSteps_;
        Edit("trigger " + SquareText(s) + " " + ToText(direction),
             [=](EditableLevel& l) { return l.SetTrigger(s, kind, direction, steps); });
    }
    Changed();
}

void LevelEditor::ChangeTriggerSteps(int by) {
    // Stops at the ends instead of wrapping: at 1, a change of -1 stays at 1. The selected trigger
    // is still written below, and Edit reports that as unchanged if SetTrigger finds no
    // difference.
    triggerSteps_ = std::clamp(triggerSteps_ + by, 1, EditableLevel::MAX_STEPS);
    if (selectedTrigger_) {
        const EditSquare s = *selectedTrigger_;
        const auto kind = triggerKind_;
        const auto direction = triggerDirection_;
        const int steps = triggerSteps_;
        Edit("trigger " + SquareText(s) + " steps " + std::to_string(steps),
             [=](EditableLevel& l) { return l.SetTrigger(s, kind, direction, steps); });
    }
    Changed();
}

// ---- Check, save, share ----

const LevelCheck::Outcome* LevelEditor::Outcome() const {
    // A result counts only for the exact level it was made for. It is not erased by edits, so
    // undoing back to the checked level makes it valid again without another check.
    return outcome_ && outcomeFor_ == Level() ? &*outcome_ : nullptr;
}

void LevelEditor::Check() {
    StartCheck(Level(), AfterCheck::Nothing);
}

// Callers must set pendingName_ and pasted_ before this call: with waitForCheck on, Finish runs
// before it returns. Otherwise Update collects the outcome in a later frame.
void LevelEditor::StartCheck(const EditableLevel& level, AfterCheck after) {
    after_ = after;
    check_.Start(level);
    Line("check started");
    Status("editor_status_checking");
    if (waitForCheck) {
        if (auto outcome = check_.Collect(true)) Finish(std::move(*outcome));
    }
}

void LevelEditor::Finish(LevelCheck::Outcome outcome) {
    // Taken and cleared before anything else, so the follow-up is carried out once and the next
    // check starts without one.
    const AfterCheck after = after_;
    after_ = AfterCheck::Nothing;
    Line("check " + outcome.ToLine());
    std::vector<std::string> args;
    // The arguments fill the status text. A level solved in 5 moves over 120 positions gives "5"
    // and "120"; a fault gives its square, empty if it has none, and the detail; any other result
    // gives only the number of positions.
    if (outcome.Solvable())
        args = {std::to_string(outcome.fewestMoves), std::to_string(outcome.positions)};
    else if (outcome.kind == LevelCheck::Outcome::Kind::Fault)
        args = {outcome.square ? SquareText(*outcome.square) : std::string(), outcome.detail};
    else
        args = {std::to_string(outcome.positions)};
    Status(outcome.key, args);
    // A pasted level goes to the store, not to the editor, so this branch leaves outcome_ and
    // outcomeFor_ untouched: they speak about the level being edited. Only a solvable level is
    // added, under the name chosen in PasteCode.
    if (after == AfterCheck::Paste) {
        if (outcome.Solvable()) {
            int id = 0;
            const std::string name = pendingName_;
            const std::string problem = mine_->Add(name, pasted_, &id);
            if (problem.empty()) {
                Line("paste " + std::to_string(id) + " " + name);
                Status("editor_status_pasted", {name});
                if (onMineChanged) onMineChanged();
            } else {
                Line("paste refused " + problem);
                Status("editor_status_not_saved");
            }
        } else {
            Line("paste refused " + outcome.key);
        }
        return;
    }
    // The outcome is moved from here, so the code below reads outcome_ and no longer the
    // parameter.
    outcome_ = std::move(outcome);
    outcomeFor_ = check_.Checked();
    if (after == AfterCheck::Save) {
        // The player can go on editing while the check runs. The proof then belongs to an older
        // level, so the save goes ahead only if the level checked is still the one in the editor.
        if (outcome_->Solvable() && outcomeFor_ == Level())
            StoreProven();
        else
            Line("save refused " + outcome_->key);
    }
    Changed();
}

// Stores at once if this exact level has already been proven solvable. Without a result it starts
// a check and returns; Finish then stores the level or reports the refusal. The name waits in
// pendingName_ meanwhile.
void LevelEditor::Save(const std::string& name) {
    pendingName_ = name;
    const LevelCheck::Outcome* known = Outcome();
    if (known == nullptr) {
        StartCheck(Level(), AfterCheck::Save);
        return;
    }
    if (!known->Solvable()) {
        // A level that cannot be won is never kept: the message says why.
        Line("save refused " + known->key);
        Status(known->key, statusArgs_);
        return;
    }
    StoreProven();
}

// Expects a level already proven solvable; Save and Finish see to that. The name is the one asked
// for, else the one the level already has, else a fresh default.
void LevelEditor::StoreProven() {
    std::string name = MyLevels::CleanName(pendingName_);
    if (name.empty()) name = editingName_;
    // A name already used is that level, saved over (as a script or a player means it).
    if (!name.empty() && editingId_ == 0)
        if (const MyLevels::Entry* same = mine_->FindByName(name)) editingId_ = same->id;
    if (name.empty()) name = DefaultName(*mine_);
    std::string problem;
    // An id that no longer has a level in the store falls through to Add. Add writes the new id
    // into editingId_, so the next save replaces this level and does not add another.
    if (editingId_ != 0 && mine_->Find(editingId_) != nullptr) {
        problem = mine_->Replace(editingId_, Level());
        // The name is changed only after the content was replaced, and only if it differs. A
        // problem from either step is reported below, and editingName_ then stays as it was.
        if (problem.empty() && mine_->Find(editingId_)->name != name)
            problem = mine_->Rename(editingId_, name);
    } else {
        problem = mine_->Add(name, Level(), &editingId_);
    }
    if (!problem.empty()) {
        Line("save refused " + problem);
        Status("editor_status_not_saved");
        return;
    }
    editingName_ = name;
    Line("save " + std::to_string(editingId_) + " " + name);
    Status("editor_status_saved", {name});
    if (onMineChanged) onMineChanged();
}

// Encodes the level as it stands, checked or not. The proof is asked for at the other end, where
// PasteCode runs a check before anything is stored.
void LevelEditor::CopyCode() {
    const std::string code = LevelCode::Encode(Level());
    Clipboard::SetText(code);
    Line("code " + code);
    Status("editor_status_copied");
    Changed();
}

void LevelEditor::CopySavedCode(int id) {
    const MyLevels::Entry* entry = mine_->Find(id);
    if (entry == nullptr) {
        Line("code refused no level " + std::to_string(id));
        return;
    }
    const std::string code = LevelCode::Encode(entry->level);
    Clipboard::SetText(code);
    Line("code " + code);
}

// Without an argument the code comes from the clipboard. A code that cannot be decoded is refused
// here with its own message; one that can is still only a candidate until Finish has seen a
// solvable outcome.
void LevelEditor::PasteCode(std::optional<std::string> text) {
    const std::string pasted = text ? *text : Clipboard::GetText();
    const LevelCode::Decoded decoded = LevelCode::Decode(pasted);
    if (decoded.error != LevelCode::Error::None) {
        Line("paste refused " + LevelCode::ToText(decoded.error));
        Status(LevelCode::TextKey(decoded.error));
        Changed();
        return;
    }
    // Both are set before StartCheck, which may run Finish, and so store the level, before it
    // returns.
    pasted_ = *decoded.level;
    pendingName_ = DefaultName(*mine_);
    StartCheck(pasted_, AfterCheck::Paste);
    Changed();
}

// ---- Play ----

void LevelEditor::PlayTest() {
    if (GameManager::Instance == nullptr) return;
    playTesting_ = true;
    playingSaved_ = false;
    // Id 0 sets a test apart from saved levels, whose ids lie above GAME_ID_BASE. RestoreBoard
    // looks for it when the editor closes.
    const LevelModel level = Level().ToLevel(0);
    // Not CloseEditor: that would also call RestoreBoard, which may load the player's current
    // level just before the test replaces it.
    HideEditor();
    if (BoardManager::Instance) BoardManager::Instance->Enable();
    const std::string title = Localization::Instance != nullptr
                                  ? Localization::Instance->GetText("editor_title")
                                  : std::string("Level editor");
    GameManager::Instance->LoadOwnLevel(level, editingName_.empty() ? title : editingName_);
    if (backGroup != nullptr) CanvasGroupExtensions::FadeIn(*backGroup, kFadeTime);
    Line("play");
}

// Replays the solver's moves as clicks on a test board. It needs a solvable outcome for the level
// as it is now, so an edit after the check means checking again.
void LevelEditor::ShowSolution() {
    const LevelCheck::Outcome* outcome = Outcome();
    if (outcome == nullptr || !outcome->Solvable()) {
        Line("solution refused not proven");
        Status("editor_status_check_first");
        return;
    }
    const std::vector<LevelSolver::Step> steps = outcome->solution;
    PlayTest();
    // PlayTest gives up without a GameManager; then there is no test board to click on.
    if (!playTesting_) return;
    // Each move as the player clicks it: the piece, then its target, with time between for
    // the slides the move sets off.
    constexpr float kFirst = 0.8f, kBetween = 1.4f, kToTarget = 0.45f;
    auto press = [](Vec2 square) {
        // The board and tile are looked up when the click is due, not when it is scheduled,
        // because the tiles may have moved by then.
        BoardManager* board = BoardManager::Instance;
        if (board == nullptr) return;
        if (Tile* tile = board->GetTileAt(square)) tile->OnMouseDown();
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        // Move 0 has its piece clicked at 0.8 s and its target at 1.25 s; move 1 follows at 2.2 s
        // and 2.65 s. The handles go into replay_ so that leaving the test can cancel the rest.
        const float at = kFirst + kBetween * static_cast<float>(i);
        const Vec2 from = steps[i].from, to = steps[i].to;
        replay_.push_back(
            scene().Tweens().DelayedCall(&gameObject(), at, [press, from] { press(from); }));
        replay_.push_back(scene().Tweens().DelayedCall(&gameObject(), at + kToTarget,
                                                       [press, to] { press(to); }));
    }
    Line("solution " + std::to_string(steps.size()) + " moves");
}

// Ends a test and brings the editor back with its level and undo history as they were, since a
// test touches neither. The test level stays on the disabled board; RestoreBoard replaces it once
// the editor is closed.
void LevelEditor::BackToEditor() {
    if (!playTesting_) return;
    for (TweenHandle& h : replay_) h.Kill();
    replay_.clear();
    playTesting_ = false;
    if (backGroup != nullptr) CanvasGroupExtensions::FadeOut(*backGroup, kFadeTime);
    if (PanelStack::OpenPanel(editorPanel_)) {
        if (BoardManager::Instance) BoardManager::Instance->Disable();
        if (editorGroup != nullptr) CanvasGroupExtensions::FadeIn(*editorGroup, kFadeTime);
    }
    Line("back");
    Changed();
}

// Plays a stored level outside the editor. The flags are set before LoadOwnLevel, so that a win is
// taken as a saved level's and not as a test's.
bool LevelEditor::PlaySaved(int id) {
    const MyLevels::Entry* entry = mine_->Find(id);
    if (entry == nullptr || GameManager::Instance == nullptr) {
        Line("play refused no level " + std::to_string(id));
        return false;
    }
    // The game id made from the list id is also the one the list command uses to look up the best
    // stars.
    const LevelModel level = entry->level.ToLevel(MyLevels::GameId(id));
    playingSaved_ = true;
    playTesting_ = false;
    ownWon_ = false;
    const std::string name = entry->name;
    HideEditor();
    HideMine();
    if (BoardManager::Instance) BoardManager::Instance->Enable();
    GameManager::Instance->LoadOwnLevel(level, name);
    Line("play " + std::to_string(id) + " " + name);
    return true;
}

// A won test goes straight back to the editor. A won saved level is reported with its moves and
// best stars, and the list opens again. A level that is neither, or whose id is not above
// GAME_ID_BASE, is ignored.
void LevelEditor::OnOwnLevelEnded(int id, int moves) {
    if (playTesting_) {
        Line("won test " + std::to_string(moves));
        BackToEditor();
        return;
    }
    if (!playingSaved_ || id <= MyLevels::GAME_ID_BASE) return;
    playingSaved_ = false;
    // Set before the list opens: when it closes, RestoreBoard sees the flag and loads the player's
    // current level instead of handing back a finished board.
    ownWon_ = true;
    // Turns the game id back into the id used in the list: GAME_ID_BASE + 3 is level 3.
    const int mine = id - MyLevels::GAME_ID_BASE;
    Line("won " + std::to_string(mine) + " " + std::to_string(moves) + " moves " +
         std::to_string(LevelResults::BestStars(id)) + " stars");
    OpenMine();
}

// Uses nameEntry without a test; both callers make sure that it is there.
void LevelEditor::WatchRefusals() {
    ObjectRef<LevelEditor> self(this);
    nameEntry->onRefused = [self](const std::string& why) {
        if (LevelEditor* e = self.Get()) e->Line("name refused " + why);
    };
}

void LevelEditor::AskSaveName() {
    // With no name window, or with the editor closed, there is nobody to ask, so the level is
    // saved without a question.
    if (nameEntry == nullptr || !EditorOpen()) {
        Save();
        return;
    }
    Line("name asked save");
    ObjectRef<LevelEditor> self(this);
    WatchRefusals();
    const char* titleKey = "editor_name_title";
    // The field starts with the name of a level that is already stored, and empty for a new one.
    // The answer calls Save, so the check still comes after the name.
    nameEntry->Open(titleKey, editingId_ != 0 ? editingName_ : "", [self](const std::string& name) {
        if (LevelEditor* e = self.Get()) e->Save(name);
    });
}

void LevelEditor::AskRename(int id) {
    const MyLevels::Entry* entry = mine_->Find(id);
    if (entry == nullptr || nameEntry == nullptr) return;
    Line("name asked rename " + std::to_string(id));
    ObjectRef<LevelEditor> self(this);
    WatchRefusals();
    const char* titleKey = "editor_rename_title";
    // Keeps the id and not the entry, so the level is looked up again when the answer comes, by
    // which time the list may have changed.
    nameEntry->Open(titleKey, entry->name, [self, id](const std::string& name) {
        if (LevelEditor* e = self.Get()) e->Rename(id, name);
    });
}

bool LevelEditor::Rename(int id, const std::string& name) {
    const std::string problem = mine_->Rename(id, name);
    Line(problem.empty() ? "rename " + std::to_string(id) + " " + MyLevels::CleanName(name)
                         : "rename refused " + problem);
    // Keeps the open level's name in step. Otherwise a later save without a name would fall back
    // on the old one and rename the level back.
    if (problem.empty() && editingId_ == id) editingName_ = MyLevels::CleanName(name);
    if (onMineChanged) onMineChanged();
    return problem.empty();
}

bool LevelEditor::Delete(int id) {
    const std::string problem = mine_->Delete(id);
    Line(problem.empty() ? "delete " + std::to_string(id) : "delete refused " + problem);
    // The level stays open in the editor but is no longer tied to a stored one, so the next save
    // adds it as new.
    if (problem.empty() && editingId_ == id) editingId_ = 0;
    if (onMineChanged) onMineChanged();
    return problem.empty();
}

// ---- Notes ----

const std::vector<std::string>& LevelEditor::TextKeys() {
    // Built once, on the first call. Some keys reach Status only at run time, from a check's
    // outcome or from LevelCode::TextKey, so a search for literal uses will not find them all.
    static const std::vector<std::string> textKeys = {
        "editor_status_ready",        "editor_status_check_first", "editor_status_refused",
        "editor_status_pick_trigger", "editor_status_checking",    "editor_status_saved",
        "editor_status_pasted",       "editor_status_not_saved",   "editor_status_copied",
        "editor_fault_no_king",       "editor_fault_no_goal",      "editor_fault_empty_block",
        "editor_fault_level_at",      "editor_fault_level",        "editor_check_solvable",
        "editor_check_solvable_one",  "editor_check_unsolvable",   "editor_check_too_large",
        "editor_code_empty",          "editor_code_too_long",      "editor_code_not_a_code",
        "editor_code_truncated",      "editor_code_damaged",       "editor_code_version",
        "editor_code_invalid"};
    return textKeys;
}

void LevelEditor::Changed() {
    if (onChanged) onChanged();
}

// Keeps the key and its arguments, not a finished text. Both are taken by value on purpose: Save
// passes statusArgs_ itself, and the copy keeps it from being moved onto itself.
void LevelEditor::Status(std::string key, std::vector<std::string> args) {
    statusKey_ = std::move(key);
    statusArgs_ = std::move(args);
    Changed();
}

void LevelEditor::Line(const std::string& line) {
    OnEditLine.Raise(line);
}

// ---- Script ----

void LevelEditor::RunScript(const std::string& line) {
    // Runs one command: the first word picks the branch, the rest are its arguments. Where a
    // branch calls done(), it does so before it acts, so a line refused there has changed nothing.
    // A malformed line throws, whereas an edit the level refuses is only reported by Edit.
    std::istringstream in(line);
    std::string op;
    if (!(in >> op)) Malformed(line, "expected an editor command");
    auto square = [&] {
        const int x = Whole(in, line, "x");
        const int y = Whole(in, line, "y");
        return EditSquare{x, y};
    };
    auto done = [&] {
        std::string extra;
        if (in >> extra) Malformed(line, "unexpected '" + extra + "'");
    };
    if (op == "new") {
        // The command "new" alone gives a 4x4 level. Once a width is given the height is required,
        // so "new 6 5" makes a level 6 wide and 5 high.
        int w = 4, h = 4;
        if (in >> w) h = Whole(in, line, "a height");
        done();
        OpenNew(w, h);
    } else if (op == "open") {
        const int id = Whole(in, line, "a level id");
        done();
        OpenSaved(id);
    } else if (op == "tile") {
        const EditSquare s = square();
        std::string what;
        in >> what;
        if (what != "plain" && what != "hole") Malformed(line, "expected plain or hole");
        done();
        const bool hole = what == "hole";
        Edit("tile " + SquareText(s) + " " + what,
             [s, hole](EditableLevel& l) { return l.SetTile(s, hole); });
        Changed();
    } else if (op == "piece") {
        const EditSquare s = square();
        std::string kind;
        in >> kind;
        done();
        // The goal is not a piece code, so it is handled before PieceCode is asked; this does the
        // same as the goal command.
        if (kind == "goal") {
            Edit("goal " + SquareText(s), [s](EditableLevel& l) { return l.SetGoal(s); });
        } else {
            const char code = PieceCode(kind);
            if (code == 0)
                Malformed(line, "expected king, bishop, knight, queen, rook, pawn or goal");
            Edit("piece " + SquareText(s) + " " + kind,
                 [s, code](EditableLevel& l) { return l.SetPiece(s, code); });
        }
        Changed();
    } else if (op == "goal") {
        const EditSquare s = square();
        done();
        Edit("goal " + SquareText(s), [s](EditableLevel& l) { return l.SetGoal(s); });
        Changed();
    } else if (op == "size") {
        const int w = Whole(in, line, "a width");
        const int h = Whole(in, line, "a height");
        done();
        Edit("size " + std::to_string(w) + "x" + std::to_string(h),
             [w, h](EditableLevel& l) { return l.Resize(w, h); });
        Changed();
    } else if (op == "trigger") {
        // trigger X Y KIND DIRECTION STEPS [BLOCK], or trigger X Y none
        const EditSquare s = square();
        std::string kindWord;
        in >> kindWord;
        if (kindWord == "none") {
            done();
            Edit("trigger " + SquareText(s) + " none",
                 [s](EditableLevel& l) { return l.RemoveTrigger(s); });
        } else {
            const auto kind = KindFromWord(kindWord);
            if (!kind) Malformed(line, "unknown piece kind '" + kindWord + "'");
            std::string directionWord;
            in >> directionWord;
            const auto direction = DirectionFromWord(directionWord);
            if (!direction) Malformed(line, "unknown direction '" + directionWord + "'");
            const int steps = Whole(in, line, "steps");
            // The block number is optional and 0 when left out; the reported line names it only
            // when it is not 0.
            int block = 0;
            if (!(in >> block)) block = 0;
            done();
            if (Edit("trigger " + SquareText(s) + " " + ToText(*kind) + " " + ToText(*direction) +
                         " " + std::to_string(steps) + (block ? " " + std::to_string(block) : ""),
                     [=](EditableLevel& l) {
                         return l.SetTrigger(s, *kind, *direction, steps, block);
                     }))
                selectedTrigger_ = s;
        }
        Changed();
    } else if (op == "block") {
        // block X Y TX TY [BLOCK]: the tile (TX, TY) into or out of trigger (X, Y)'s block
        const EditSquare t = square();
        const EditSquare s = square();
        int block = 0;
        if (!(in >> block)) block = 0;
        done();
        Edit("block " + SquareText(t) + " " + SquareText(s),
             [=](EditableLevel& l) { return l.ToggleBlockTile(t, block, s); });
        Changed();
    } else if (op == "undo") {
        done();
        Undo();
    } else if (op == "redo") {
        done();
        Redo();
    } else if (op == "check") {
        done();
        Check();
    } else if (op == "save") {
        // The whole remainder is the name, spaces included. When it is empty, StoreProven picks
        // the name.
        Save(Rest(in));
    } else if (op == "code") {
        done();
        CopyCode();
    } else if (op == "paste") {
        const std::string text = Rest(in);
        if (text.empty())
            PasteCode();
        else
            PasteCode(text);
    } else if (op == "play") {
        int id = 0;
        // With a number it plays that saved level; without one it tests the level in the editor.
        if (in >> id) {
            done();
            PlaySaved(id);
        } else {
            PlayTest();
        }
    } else if (op == "solution") {
        done();
        ShowSolution();
    } else if (op == "back") {
        done();
        BackToEditor();
    } else if (op == "mine") {
        done();
        OpenMine();
    } else if (op == "close") {
        done();
        // Both calls do nothing if their screen is not open, so one command closes whichever is
        // showing.
        CloseEditor();
        CloseMine();
    } else if (op == "rename") {
        const int id = Whole(in, line, "a level id");
        Rename(id, Rest(in));
    } else if (op == "delete") {
        const int id = Whole(in, line, "a level id");
        done();
        Delete(id);
    } else if (op == "show") {
        done();
        // Reports the board on one line and then a line for each trigger, with each of its blocks
        // in brackets: direction, steps, then its tiles.
        Line("board " + std::to_string(Level().Width()) + "x" + std::to_string(Level().Height()) +
             " " + BoardText(Level()));
        for (const EditTrigger& t : Level().Triggers()) {
            std::string l = "trigger " + SquareText(t.at) + " " + ToText(t.kind);
            for (const EditBlock& b : t.blocks) {
                l += " [" + ToText(b.direction) + " " + std::to_string(b.steps);
                for (EditSquare s : b.tiles) l += " " + SquareText(s);
                l += "]";
            }
            Line(l);
        }
    } else if (op == "list") {
        done();
        for (const MyLevels::Entry& e : mine_->Levels())
            Line("level " + std::to_string(e.id) + " " +
                 std::to_string(LevelResults::BestStars(MyLevels::GameId(e.id))) + " stars " +
                 e.name);
    } else {
        Malformed(line, "unknown editor command '" + op + "'");
    }
}
