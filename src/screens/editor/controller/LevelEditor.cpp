/*
 * Moves the player between the editor, the My levels list and the board, and keeps the unsaved
 * level in a draft. Each screen is a PanelStack panel with a canvas group: the panel is opened
 * first, and only if that succeeds is the board disabled and the group faded in. openedFromMine_
 * remembers the way in, so CloseNow can return to the list or else hand over to RestoreBoard.
 * Whether a level is unsaved is found by comparing it with savedLevel_, so code that swaps the
 * level has to set both. Status and Line report the results to the screens and to listeners.
 */
#include "screens/editor/controller/LevelEditor.h"

#include <algorithm>

#include "engine/ui/CanvasGroupExtensions.h"
#include "data/DataManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/core/Application.h"
#include "play/BoardManager.h"
#include "play/GameManager.h"
#include "screens/editor/NameEntry.h"

// The first call restores the stored draft; each call then writes or clears the draft when
// something has changed since the last one.
void LevelEditor::KeepDraft() {
    if (!draftLoaded_) {
        // The level left unsaved when the game last closed comes back as it was.
        draftLoaded_ = true;
        if (auto draft = mine_->LoadDraft()) {
            history_.Reset(draft->level);
            // Id 0 stands for a new level. A draft whose saved level no longer exists becomes a
            // new one too, compared with a blank level from then on.
            const MyLevels::Entry* entry = draft->id != 0 ? mine_->Find(draft->id) : nullptr;
            editingId_ = entry != nullptr ? entry->id : 0;
            editingName_ = entry != nullptr ? entry->name : "";
            savedLevel_ = entry != nullptr ? entry->level : EditableLevel();
            draftWritten_ = draft->level;
            Line("draft kept " + std::to_string(Level().Width()) + "x" +
                 std::to_string(Level().Height()));
        }
    }
    // The second test matters after a save: the level is the same but no longer unsaved, and the
    // draft has to be cleared.
    if (Level() == draftWritten_ && Unsaved() == draftUnsaved_) return;
    draftWritten_ = Level();
    draftUnsaved_ = Unsaved();
    if (Unsaved())
        mine_->SaveDraft({Level(), editingId_});
    else
        mine_->ClearDraft();
}

void LevelEditor::Discard() {
    Line("discard");
    // Passing true for fresh skips the branch that would bring the unsaved level back. The draft
    // is cleared by the next KeepDraft, as the blank level counts as saved.
    OpenNew(4, 4, true);
}

// ---- Screens ----

bool LevelEditor::EditorOpen() const {
    // Without a PanelStack the group's alpha decides, so a screen that is still partly visible
    // counts as open.
    return PanelStack::Instance != nullptr ? PanelStack::Instance->IsOpen(editorPanel_)
                                           : editorGroup != nullptr && editorGroup->alpha > 0.0f;
}

bool LevelEditor::MineOpen() const {
    return PanelStack::Instance != nullptr ? PanelStack::Instance->IsOpen(minePanel_)
                                           : mineGroup != nullptr && mineGroup->alpha > 0.0f;
}

void LevelEditor::OpenNew(int width, int height, bool fresh) {
    if (!fresh && Unsaved()) {
        // The level being made is never thrown away by a way back in.
        if (!EditorOpen()) openedFromMine_ = MineOpen();
        // Comes after openedFromMine_ is set, because MineOpen is false once the list is hidden.
        HideMine();
        if (!EditorOpen() && PanelStack::OpenPanel(editorPanel_)) {
            if (BoardManager::Instance) BoardManager::Instance->Disable();
            if (editorGroup != nullptr) CanvasGroupExtensions::FadeIn(*editorGroup, kFadeTime);
        }
        Line("open draft " + std::to_string(Level().Width()) + "x" +
             std::to_string(Level().Height()));
        Status("editor_status_draft");
        return;
    }
    // Sizes are brought into range rather than refused: a width of 0 becomes 1.
    history_.Reset(EditableLevel(std::clamp(width, 1, EditableLevel::MAX_SIDE),
                                 std::clamp(height, 1, EditableLevel::MAX_SIDE)));
    editingId_ = 0;
    editingName_.clear();
    selectedTrigger_.reset();
    outcome_.reset();
    tool_ = Tool::Plain;
    // Taken after the reset, so an untouched blank level does not count as unsaved.
    savedLevel_ = Level();
    // Close goes back where the editor was opened from.
    if (!EditorOpen()) openedFromMine_ = MineOpen();
    HideMine();
    if (!EditorOpen()) {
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
    // Copied out before anything else runs, so the steps below do not depend on the entry staying
    // in place.
    const EditableLevel level = entry->level;
    const std::string name = entry->name;
    // Has to come first: it sets a blank level, id 0 and an empty name, which the next lines
    // replace. Passing true also means an unsaved level is replaced without a question, so callers
    // must have dealt with it.
    OpenNew(level.Width(), level.Height(), true);
    history_.Reset(level);
    savedLevel_ = level;
    editingId_ = id;
    editingName_ = name;
    Line("open " + std::to_string(id) + " " + name);
    // OpenNew already told the screens to redraw, but with the blank level; this shows the opened
    // one.
    Changed();
    return true;
}

void LevelEditor::HideLeave() {
    if (!leaveAsked_) return;
    leaveAsked_ = false;
    if (leaveGroup != nullptr) CanvasGroupExtensions::FadeOut(*leaveGroup, kFadeTime);
}

// Closes without asking. Quitting comes before going back to My levels, and that before the board.
void LevelEditor::CloseNow() {
    if (!EditorOpen()) return;
    HideLeave();
    closeAfterSave_ = false;
    HideEditor();
    Line("close");
    if (quitAfterLeave_) {
        quitAfterLeave_ = false;
        Line("quit");
        Application::Quit();
        return;
    }
    if (openedFromMine_) {
        // Cleared before the list opens, so the flag serves for one return only.
        openedFromMine_ = false;
        OpenMine();
        return;
    }
    RestoreBoard();
}

void LevelEditor::HideEditor() {
    if (nameEntry != nullptr) nameEntry->Cancel();
    // A plain check is for the screen; a Save or a Paste waiting on one goes on.
    if (after_ == AfterCheck::Nothing && queued_.empty()) check_.Cancel();
    // The name field and a plain check are ended above even when the editor is not the open
    // screen.
    if (!EditorOpen()) return;
    PanelStack::ClosePanel(editorPanel_);
    if (editorGroup != nullptr) CanvasGroupExtensions::FadeOut(*editorGroup, kFadeTime);
}

void LevelEditor::RestoreBoard() {
    BoardManager* board = BoardManager::Instance;
    if (board == nullptr) return;
    // A model with id 0 is the level being made, on the board for a play-test. It is replaced by
    // the current shipped level, as is an own level that was won; an own level still in progress
    // stays.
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
    // If the panel is refused, the board and the list are left as they were.
    if (!PanelStack::OpenPanel(minePanel_)) return;
    if (BoardManager::Instance) BoardManager::Instance->Disable();
    if (mineGroup != nullptr) CanvasGroupExtensions::FadeIn(*mineGroup, kFadeTime);
    // The list's message line starts empty: the editor's last words are not about it. Levels
    // the file holds but the list cannot are named there, each time, until the file changes.
    if (!EditorOpen()) {
        const auto& refused = mine_->Refused();
        if (refused.empty()) {
            Status("");
        } else {
            for (const std::string& why : refused) Line("mine aside " + why);
            // The status has room for one reason and a count: with three refused levels it shows
            // the first followed by " (+2)". The lines above name each of them.
            const std::string more =
                refused.size() > 1 ? " (+" + std::to_string(refused.size() - 1) + ")" : "";
            Status("editor_status_aside", {refused.front() + more});
        }
    }
    if (onMineChanged) onMineChanged();
    Line("mine " + std::to_string(mine_->Levels().size()));
}

void LevelEditor::CloseMine() {
    if (!MineOpen()) return;
    HideMine();
    // With the editor still open the board stays disabled; CloseNow restores it later.
    if (!EditorOpen()) RestoreBoard();
}

// Hides the list without touching the board, so OpenNew can go straight from the list to the
// editor. The name field is cancelled even when the list is not open.
void LevelEditor::HideMine() {
    if (nameEntry != nullptr) nameEntry->Cancel();
    if (!MineOpen()) return;
    PanelStack::ClosePanel(minePanel_);
    if (mineGroup != nullptr) CanvasGroupExtensions::FadeOut(*mineGroup, kFadeTime);
}

// ---- Notes ----

const std::vector<std::string>& LevelEditor::TextKeys() {
    // A key newly passed to Status belongs here too, or the check of the language files does not
    // cover it.
    static const std::vector<std::string> textKeys = {
        "editor_status_ready",        "editor_status_check_first", "editor_status_refused",
        "editor_status_pick_trigger", "editor_status_checking",    "editor_status_saved",
        "editor_status_pasted",       "editor_status_not_saved",   "editor_status_copied",
        "editor_status_not_written",  "editor_status_memory_only", "editor_status_renamed",
        "editor_status_deleted",      "editor_status_draft",       "editor_status_aside",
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

// Redraws through Changed, so a caller that ends with a status needs no call of its own.
void LevelEditor::Status(std::string key, std::vector<std::string> args) {
    statusKey_ = std::move(key);
    statusArgs_ = std::move(args);
    Changed();
}

void LevelEditor::Line(const std::string& line) {
    OnEditLine.Raise(line);
}
