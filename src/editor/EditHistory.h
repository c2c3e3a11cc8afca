#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "editor/EditableLevel.h"

// The level being edited with every earlier and undone state: an edit that changes the
// level is one undo step; undo and redo walk them, and a new edit drops what was undone.
// Levels are a few hundred bytes, so each step keeps the whole level.
class EditHistory {
public:
    static constexpr std::size_t MAX_STEPS = 1000;  // the oldest steps go first

    explicit EditHistory(EditableLevel level = {}) : level_(std::move(level)) {}

    const EditableLevel& Level() const { return level_; }
    // Runs one edit. A refused edit (EditRefused) leaves the level and the history as
    // they were and throws on; an edit that changes nothing records nothing.
    bool Apply(const std::function<bool(EditableLevel&)>& edit);
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    bool Undo();
    bool Redo();
    // Starts over from `level`, with no steps to undo.
    void Reset(EditableLevel level);

private:
    EditableLevel level_;
    std::vector<EditableLevel> undo_;
    std::vector<EditableLevel> redo_;
};
