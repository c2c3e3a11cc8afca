/*
 * Turns tool presses and setting changes into edits of the level being made. They go through Edit,
 * which hands a small function to history_, logs the result and reports a refusal; Undo and Redo
 * step through that same history. The trigger kind, direction and steps are shared state: the
 * Trigger tool places a new trigger with them or loads them from the one pressed, and the Cycle
 * methods and ChangeTriggerSteps write them to the selected trigger. Edit doesn't call Changed
 * itself, so its callers do that afterwards.
 */
#include <algorithm>

#include "screens/editor/controller/LevelEditor.h"

// ---- Edits ----

bool LevelEditor::Edit(const std::string& what, const std::function<bool(EditableLevel&)>& edit) {
    // False comes back both for a refused edit and for one that changed nothing; only the logged
    // line and the status tell the two apart. A caller that must act on a real change, such as
    // selecting a new trigger, tests for true.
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
        // When the edit left no trigger on the selected square, the selection goes too, or the
        // next Block press would aim at a trigger that isn't there.
        if (selectedTrigger_ && !Level().TriggerAt(*selectedTrigger_)) selectedTrigger_.reset();
        Status("editor_status_ready");
    }
    return changed;
}

void LevelEditor::PressSquare(EditSquare s) {
    const std::string at = SquareText(s);
    // The six piece tools differ only in the code given to SetPiece and the word in the log, so
    // they share this. A Knight press sets 'n' and logs "piece", the square, then "knight".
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
            // Copied to locals because a [=] lambda would otherwise capture this and read the
            // members when it runs, not the values chosen at the press.
            const auto kind = triggerKind_;
            const auto direction = triggerDirection_;
            const int steps = triggerSteps_;
            const EditTrigger* existing = Level().TriggerAt(s);
            if (existing != nullptr) {
                // Selecting a trigger shows its settings rather than overwriting them.
                selectedTrigger_ = s;
                triggerKind_ = existing->kind;
                // A trigger without blocks has no direction or steps to show, so the current ones
                // stay. With several blocks, the first one's settings are shown.
                if (!existing->blocks.empty()) {
                    triggerDirection_ = existing->blocks[0].direction;
                    triggerSteps_ = existing->blocks[0].steps;
                }
                Line("select trigger " + at);
                Changed();
                break;
            }
            // The new trigger becomes the selected one only if the edit took effect; after a
            // refusal the earlier selection stands.
            if (Edit("trigger " + at + " " + ToText(kind) + " " + ToText(direction) + " " +
                         std::to_string(steps),
                     [=](EditableLevel& l) { return l.SetTrigger(s, kind, direction, steps); })) {
                selectedTrigger_ = s;
                Changed();
            }
            break;
        }
        case Tool::Block: {
            if (!selectedTrigger_) {
                Line("refused block " + at + ": no trigger selected");
                Status("editor_status_pick_trigger");
                break;
            }
            // Two squares are in play: t is the trigger that owns the block, s the tile pressed.
            // The 0 is the block's index, so presses work on the first block only, while the
            // script's block command can name another.
            const EditSquare t = *selectedTrigger_;
            Edit("block " + SquareText(t) + " " + at,
                 [t, s](EditableLevel& l) { return l.ToggleBlockTile(t, 0, s); });
            break;
        }
    }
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

void LevelEditor::Grow(int dx, int dy) {
    // The new size is worked out before the edit, from the level as it stands: on a 4x4 board,
    // Grow(1, 0) asks for 5x4 and Grow(0, -1) for 4x3. No limit is checked here; a size Resize
    // refuses is reported by Edit.
    const int w = Level().Width() + dx, h = Level().Height() + dy;
    Edit("size " + std::to_string(w) + "x" + std::to_string(h),
         [w, h](EditableLevel& l) { return l.Resize(w, h); });
    Changed();
}

void LevelEditor::CycleTriggerKind() {
    triggerKind_ = static_cast<PieceType::PieceList>((static_cast<int>(triggerKind_) + 1) % 7);
    // King is not left as the choice: a step that lands on it becomes Any.
    if (triggerKind_ == PieceType::PieceList::King) triggerKind_ = PieceType::PieceList::Any;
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
    // Wraps round the eight directions, so value 7 goes back to 0. The setting moves even with no
    // trigger selected and then serves the next one placed.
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
    // Held between 1 and MAX_STEPS: at 1, a change of -1 gives 0 and is brought back to 1.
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
