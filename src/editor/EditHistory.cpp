/*
 * Moves whole copies of a level between the current state and two stacks, undo and redo, whose
 * latest entries are at the back.
 */
#include "editor/EditHistory.h"

bool EditHistory::Apply(const std::function<bool(EditableLevel&)>& edit) {
    // The edit works on a copy, so one that throws halfway leaves the current level untouched.
    EditableLevel next = level_;
    if (!edit(next) || next == level_) return false;
    undo_.push_back(std::move(level_));
    if (undo_.size() > MAX_STEPS) undo_.erase(undo_.begin());
    level_ = std::move(next);
    redo_.clear();
    return true;
}

bool EditHistory::Undo() {
    if (undo_.empty()) return false;
    // The current level must be saved before the next line overwrites it.
    redo_.push_back(std::move(level_));
    level_ = std::move(undo_.back());
    undo_.pop_back();
    return true;
}

bool EditHistory::Redo() {
    if (redo_.empty()) return false;
    undo_.push_back(std::move(level_));
    level_ = std::move(redo_.back());
    redo_.pop_back();
    return true;
}

void EditHistory::Reset(EditableLevel level) {
    level_ = std::move(level);
    undo_.clear();
    redo_.clear();
}
