#include "editor/LevelCode.h"
#include "engine/core/Clipboard.h"
#include "engine/i18n/Localization.h"
#include "engine/scene/SceneObject.h"
#include "screens/editor/controller/LevelEditor.h"
#include "screens/editor/NameEntry.h"

namespace {

// "My level 3" in the player's language, numbered past the names already used.
std::string DefaultName(const MyLevels& mine) {
    std::string pattern = "My level {0}";
    if (Localization::Instance != nullptr) {
        const std::string text = Localization::Instance->GetText("editor_default_name");
        if (text.find("{0}") != std::string::npos) pattern = text;
    }
    for (int n = static_cast<int>(mine.Levels().size()) + 1;; ++n) {
        std::string name = pattern;
        name.replace(name.find("{0}"), 3, std::to_string(n));
        if (mine.FindByName(name) == nullptr) return name;
    }
}

}  // namespace

// ---- Check, save, share ----

const LevelCheck::Outcome* LevelEditor::Outcome() const {
    return outcome_ && outcomeFor_ == Level() ? &*outcome_ : nullptr;
}

void LevelEditor::Check() {
    StartCheck(Level(), AfterCheck::Nothing);
}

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
    const AfterCheck after = after_;
    after_ = AfterCheck::Nothing;
    Line("check " + outcome.ToLine());
    std::vector<std::string> args;
    if (outcome.Solvable())
        args = {std::to_string(outcome.fewestMoves), std::to_string(outcome.positions)};
    else if (outcome.kind == LevelCheck::Outcome::Kind::Fault)
        args = {outcome.square ? SquareText(*outcome.square) : std::string(), outcome.detail};
    else
        args = {std::to_string(outcome.positions)};
    Status(outcome.key, args);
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
    outcome_ = std::move(outcome);
    outcomeFor_ = check_.Checked();
    if (after == AfterCheck::Save) {
        if (outcome_->Solvable() && outcomeFor_ == Level())
            StoreProven();
        else
            Line("save refused " + outcome_->key);
    }
    Changed();
}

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

void LevelEditor::StoreProven() {
    std::string name = MyLevels::CleanName(pendingName_);
    if (name.empty()) name = editingName_;
    // A name already used is that level, saved over (as a script or a player means it).
    if (!name.empty() && editingId_ == 0)
        if (const MyLevels::Entry* same = mine_->FindByName(name)) editingId_ = same->id;
    if (name.empty()) name = DefaultName(*mine_);
    std::string problem;
    if (editingId_ != 0 && mine_->Find(editingId_) != nullptr) {
        problem = mine_->Replace(editingId_, Level());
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

void LevelEditor::PasteCode(std::optional<std::string> text) {
    const std::string pasted = text ? *text : Clipboard::GetText();
    const LevelCode::Decoded decoded = LevelCode::Decode(pasted);
    if (decoded.error != LevelCode::Error::None) {
        Line("paste refused " + LevelCode::ToText(decoded.error));
        Status(LevelCode::TextKey(decoded.error));
        Changed();
        return;
    }
    pasted_ = *decoded.level;
    pendingName_ = DefaultName(*mine_);
    StartCheck(pasted_, AfterCheck::Paste);
    Changed();
}

// ---- My levels ----

void LevelEditor::WatchRefusals() {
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
    nameEntry->Open(titleKey, entry->name, [self, id](const std::string& name) {
        if (LevelEditor* e = self.Get()) e->Rename(id, name);
    });
}

bool LevelEditor::Rename(int id, const std::string& name) {
    const std::string problem = mine_->Rename(id, name);
    Line(problem.empty() ? "rename " + std::to_string(id) + " " + MyLevels::CleanName(name)
                         : "rename refused " + problem);
    if (problem.empty() && editingId_ == id) editingName_ = MyLevels::CleanName(name);
    if (onMineChanged) onMineChanged();
    return problem.empty();
}

bool LevelEditor::Delete(int id) {
    const std::string problem = mine_->Delete(id);
    Line(problem.empty() ? "delete " + std::to_string(id) : "delete refused " + problem);
    if (problem.empty() && editingId_ == id) editingId_ = 0;
    if (onMineChanged) onMineChanged();
    return problem.empty();
}
