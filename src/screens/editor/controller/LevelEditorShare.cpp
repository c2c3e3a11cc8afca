/*
 * Carries a level out of the editor and back in: it checks that the level can be won, saves it,
 * turns it into a code or link, takes in a pasted one, and asks before unsaved work is left. Save
 * and PasteCode go through StartCheck, and Finish acts on the outcome according to after_. One
 * check runs at a time, with pendingName_ as the name of its Save or Paste, so later requests wait
 * in queued_ with names of their own. Failures come back from mine_ as text, empty meaning
 * success.
 */
#include <algorithm>

#include "data/LevelResults.h"
#include "editor/LevelCode.h"
#include "engine/core/Clipboard.h"
#include "engine/ui/CanvasGroupExtensions.h"
#include "engine/i18n/Localization.h"
#include "engine/scene/SceneObject.h"
#include "screens/editor/controller/LevelEditor.h"
#include "screens/editor/NameEntry.h"

namespace {

// "My level 3" in the player's language, numbered past the names already used.
std::string DefaultName(const MyLevels& mine, int skip = 0) {
    std::string pattern = "My level {0}";
    if (Localization::Instance != nullptr) {
        const std::string text = Localization::Instance->GetText("editor_default_name");
        // A translation without the placeholder is passed over, since the replace below needs to
        // find "{0}" in the pattern.
        if (text.find("{0}") != std::string::npos) pattern = text;
    }
    for (int n = static_cast<int>(mine.Levels().size()) + 1;; ++n) {
        std::string name = pattern;
        name.replace(name.find("{0}"), 3, std::to_string(n));
        // Only free names use up skip. With three levels stored and no clashes, skip 0 gives
        // number 4 and skip 1 gives number 5.
        if (mine.FindByName(name) == nullptr && skip-- <= 0) return name;
    }
}

}  // namespace

// ---- Check, save, share ----

const LevelCheck::Outcome* LevelEditor::Outcome() const {
    // An outcome counts only while the level equals the one it was reached for, so an edit hides
    // it without any reset, and undoing that edit brings it back.
    return outcome_ && outcomeFor_ == Level() ? &*outcome_ : nullptr;
}

void LevelEditor::Check() {
    StartCheck(Level(), AfterCheck::Nothing);
}

void LevelEditor::StartCheck(const EditableLevel& level, AfterCheck after) {
    // A Save or a Paste waiting on the check under way is never dropped: this one waits
    // its turn. A plain check gives way to the next thing asked.
    if (check_.Running() && after_ != AfterCheck::Nothing) {
        queued_.push_back({level, after, ""});
        Line("check queued");
        return;
    }
    // From here until Finish, a value other than Nothing makes later requests queue instead of
    // replacing this check.
    after_ = after;
    if (after == AfterCheck::Paste) pasted_ = level;
    check_.Start(level);
    Line("check started");
    Status("editor_status_checking");
    // Finish then runs before this call returns, so callers must set pendingName_ before they call
    // StartCheck.
    if (waitForCheck) {
        if (auto outcome = check_.Collect(true)) Finish(std::move(*outcome));
    }
}

void LevelEditor::Finish(LevelCheck::Outcome outcome) {
    const AfterCheck after = after_;
    // Cleared before the outcome is acted on, so the next queued check is not held back by this
    // one.
    after_ = AfterCheck::Nothing;
    Line("check " + outcome.ToLine());
    Status(outcome.key, outcome.Args());
    if (after == AfterCheck::Paste) {
        if (outcome.Solvable()) {
            int id = 0;
            const std::string name = pendingName_;
            const std::string problem = mine_->Add(name, pasted_, &id, outcome.fewestMoves);
            if (problem.empty()) {
                LevelResults::Forget(MyLevels::GameId(id));
                Line("paste " + std::to_string(id) + " " + name);
                StatusAfterWrite("editor_status_pasted", name);
                if (onMineChanged) onMineChanged();
            } else {
                Line("paste refused " + problem);
                Status("editor_status_not_saved");
            }
        } else {
            Line("paste refused " + outcome.key);
        }
    } else {
        // Only checks of the edited level land here. A paste leaves outcome_ alone, so what is
        // known of the level on screen survives it.
        outcome_ = std::move(outcome);
        outcomeFor_ = check_.Checked();
        if (after == AfterCheck::Save) {
            // The level as it was when Save was pressed: edits made since wait for the next.
            if (outcome_->Solvable()) {
                StoreProven(outcomeFor_);
            } else {
                // The leave is called off with the save; otherwise a later successful save would
                // close the editor unasked.
                closeAfterSave_ = false;
                quitAfterLeave_ = false;
                Line("save refused " + outcome_->key);
            }
        }
        Changed();
    }
    if (!queued_.empty()) {
        // Moved out before the pop, because StartCheck takes the level by reference. This comes
        // last, when pasted_ and pendingName_ have served the finished check and can be
        // overwritten.
        QueuedCheck next = std::move(queued_.front());
        queued_.pop_front();
        pendingName_ = next.name;
        StartCheck(next.level, next.after);
    }
}

void LevelEditor::Save(const std::string& name) {
    // A running check hides even a matching outcome: going straight on would overwrite
    // pendingName_, which may belong to a paste under way.
    const LevelCheck::Outcome* known = check_.Running() ? nullptr : Outcome();
    if (known == nullptr) {
        // StartCheck would queue this too, but with an empty name, so the entry is made here to
        // carry the one given.
        if (check_.Running() && after_ != AfterCheck::Nothing) {
            queued_.push_back({Level(), AfterCheck::Save, name});
            Line("check queued");
            return;
        }
        pendingName_ = name;
        StartCheck(Level(), AfterCheck::Save);
        return;
    }
    pendingName_ = name;
    if (!known->Solvable()) {
        closeAfterSave_ = false;
        quitAfterLeave_ = false;
        // A level that cannot be won is never kept: the message says why.
        Line("save refused " + known->key);
        Status(known->key, statusArgs_);
        return;
    }
    StoreProven(Level());
}

// Settles the name in order: the one asked for, then the name being edited, then a default. A
// level with no id yet takes over the id of a stored level of the same name.
void LevelEditor::StoreProven(const EditableLevel& level) {
    std::string name = MyLevels::CleanName(pendingName_);
    if (name.empty()) name = editingName_;
    // A name already used is that level, saved over (as a script or a player means it).
    if (!name.empty() && editingId_ == 0)
        if (const MyLevels::Entry* same = mine_->FindByName(name)) editingId_ = same->id;
    if (name.empty()) name = DefaultName(*mine_);
    std::string problem;
    // The check proved this level: its fewest moves are the par the list shows.
    const int par = outcome_.has_value() && outcome_->Solvable() && outcomeFor_ == level
                        ? outcome_->fewestMoves
                        : 0;
    // An id that is no longer in the list falls through to Add, which writes the new id into
    // editingId_, so the next save replaces that entry.
    if (editingId_ != 0 && mine_->Find(editingId_) != nullptr) {
        problem = mine_->Replace(editingId_, level, par);
        if (problem.empty() && mine_->Find(editingId_)->name != name)
            problem = mine_->Rename(editingId_, name);
    } else {
        problem = mine_->Add(name, level, &editingId_, par);
        // Results kept under this id from an earlier store are not this level's.
        if (problem.empty()) LevelResults::Forget(MyLevels::GameId(editingId_));
    }
    if (!problem.empty()) {
        Line("save refused " + problem);
        Status("editor_status_not_saved");
        return;
    }
    editingName_ = name;
    // This is the level that was checked, which can be behind the one on screen if edits were made
    // meanwhile.
    savedLevel_ = level;
    KeepDraft();
    Line("save " + std::to_string(editingId_) + " " + name);
    StatusAfterWrite("editor_status_saved", name);
    if (onMineChanged) onMineChanged();
    if (closeAfterSave_) CloseNow();  // "Save" on leaving: saved, so gone
}

// Called once mine_ has accepted a change. A write problem is told first, then that levels are
// held in memory only, and the plain success message comes last.
void LevelEditor::StatusAfterWrite(const std::string& savedKey, const std::string& name) {
    if (!mine_->WriteProblem().empty()) {
        Line("not written " + mine_->WriteProblem());
        Status("editor_status_not_written", {name, mine_->WriteProblem()});
    } else if (!mine_->Persistent()) {
        Status("editor_status_memory_only", {name});
    } else {
        Status(savedKey, {name});
    }
}

// Needs no check, so an unproven level can be copied; PasteCode does the proving on the way in.
void LevelEditor::CopyCode() {
    const std::string code = LevelCode::Encode(Level());
    Clipboard::SetText(code);
    Line("code " + code);
    Status("editor_status_copied");
    Changed();
}

void LevelEditor::CopyLink() {
    if (!shareLink) return;
    const std::string link = shareLink(LevelCode::Encode(Level()));
    Clipboard::SetText(link);
    Line("link " + link);
    Status("editor_status_copied");
    Changed();
}

// Encodes the stored entry, so unsaved edits to the same level are not in the code.
void LevelEditor::CopySavedCode(int id) {
    const MyLevels::Entry* entry = mine_->Find(id);
    if (entry == nullptr) {
        Line("code refused no level " + std::to_string(id));
        return;
    }
    const std::string code = LevelCode::Encode(entry->level);
    Clipboard::SetText(code);
    Line("code " + code);
    Status("editor_status_copied");
}

void LevelEditor::PasteCode(std::optional<std::string> text) {
    // An empty text that was passed in still counts as given; the clipboard is read only when
    // there is none.
    const std::string pasted = text ? *text : Clipboard::GetText();
    const LevelCode::Decoded decoded = LevelCode::Decode(pasted);
    if (decoded.error != LevelCode::Error::None) {
        Line("paste refused " + LevelCode::ToText(decoded.error));
        Status(LevelCode::TextKey(decoded.error));
        Changed();
        return;
    }
    // Named now, past the names of pastes still waiting for their check.
    std::string name = DefaultName(*mine_);
    // Names of waiting pastes are not in mine_ yet, so DefaultName cannot see them and two pastes
    // would get the same one.
    for (int n = 2; std::any_of(queued_.begin(), queued_.end(),
                                [&](const QueuedCheck& q) { return q.name == name; }) ||
                    (after_ == AfterCheck::Paste && pendingName_ == name);
         ++n)
        name = DefaultName(*mine_, n);
    if (check_.Running() && after_ != AfterCheck::Nothing) {
        queued_.push_back({*decoded.level, AfterCheck::Paste, name});
        Line("check queued");
    } else {
        pendingName_ = name;
        StartCheck(*decoded.level, AfterCheck::Paste);
    }
    Changed();
}

// ---- Leaving unsaved ----

void LevelEditor::CloseEditor() {
    if (!EditorOpen()) return;
    if (leaveAsked_) {
        AnswerLeave("keep");  // Esc or B over the question: back to the level
        return;
    }
    // With no group to show the question in, unsaved work does not hold the editor open.
    if (Unsaved() && leaveGroup != nullptr) {
        leaveAsked_ = true;
        if (nameEntry != nullptr) nameEntry->Cancel();
        CanvasGroupExtensions::FadeIn(*leaveGroup, kFadeTime);
        Line("leave asked");
        return;
    }
    CloseNow();
}

// Returns true only when this call raised the question. A second request while it is up returns
// false.
bool LevelEditor::HoldWindowClose() {
    if (leaveAsked_ || !EditorOpen() || !Unsaved() || leaveGroup == nullptr) return false;
    CloseEditor();
    if (!leaveAsked_) return false;
    quitAfterLeave_ = true;
    Line("quit asked");
    return true;
}

void LevelEditor::AnswerLeave(const std::string& answer) {
    if (!leaveAsked_) return;
    HideLeave();
    Line("leave " + answer);
    if (answer == "keep") quitAfterLeave_ = false;
    if (answer == "discard") {
        Discard();
        CloseNow();
    } else if (answer == "save") {
        // Set before asking, because without a name entry AskSaveName saves at once and may reach
        // the close within this call.
        closeAfterSave_ = true;
        AskSaveName();
    }
}

// ---- My levels ----

void LevelEditor::WatchRefusals() {
    // The callback can outlive the editor, so it holds a reference that is tested at each use.
    ObjectRef<LevelEditor> self(this);
    nameEntry->onRefused = [self](const std::string& why) {
        if (LevelEditor* e = self.Get()) e->Line("name refused " + why);
    };
}

void LevelEditor::AskSaveName() {
    if (nameEntry == nullptr || !EditorOpen()) {
        Save();
        return;
    }
    Line("name asked save");
    ObjectRef<LevelEditor> self(this);
    WatchRefusals();
    const char* titleKey = "editor_name_title";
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
    // The id is captured, not the entry, since the list may change while the name is being typed.
    nameEntry->Open(titleKey, entry->name, [self, id](const std::string& name) {
        if (LevelEditor* e = self.Get()) e->Rename(id, name);
    });
}

bool LevelEditor::Rename(int id, const std::string& name) {
    const std::string problem = mine_->Rename(id, name);
    const std::string clean = MyLevels::CleanName(name);
    Line(problem.empty() ? "rename " + std::to_string(id) + " " + clean
                         : "rename refused " + problem);
    if (problem.empty()) StatusAfterWrite("editor_status_renamed", clean);
    // Without this, a later save with an empty name would fall back to the old name and rename the
    // level back.
    if (problem.empty() && editingId_ == id) editingName_ = clean;
    if (onMineChanged) onMineChanged();
    return problem.empty();
}

bool LevelEditor::Delete(int id) {
    // Copied first, as the entry is gone by the time the status needs its name.
    const std::string name = mine_->Find(id) != nullptr ? mine_->Find(id)->name : "";
    const std::string problem = mine_->Delete(id);
    Line(problem.empty() ? "delete " + std::to_string(id) : "delete refused " + problem);
    if (problem.empty()) {
        // Its best and stars go with it.
        LevelResults::Forget(MyLevels::GameId(id));
        StatusAfterWrite("editor_status_deleted", name);
    }
    // The level stays in the editor as a new one: the next save adds it again, under its old name
    // if none is given.
    if (problem.empty() && editingId_ == id) editingId_ = 0;
    if (onMineChanged) onMineChanged();
    return problem.empty();
}
