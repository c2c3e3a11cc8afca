#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/EditHistory.h"
#include "editor/LevelCheck.h"
#include "editor/MyLevels.h"
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"
#include "ui/PanelStack.h"

class CanvasGroup;
class NameEntry;
class RectTransform;

// The level editor and the player's own levels: edits with undo and redo, the check that
// proves a level (on a worker), saving to My levels, share codes through the clipboard,
// play-testing, and playing a saved level. The screens show it and call in; every effect
// is announced as an "edit" line (the headless trace writes them).
//
// Its files call one way only: LevelEditor.cpp (the screens it opens and closes, the draft,
// its status and lines) calls none of the others; LevelEditorEdits.cpp (edits, undo),
// LevelEditorShare.cpp (check, save, share codes, the leave question, My levels) and
// LevelEditorPlay.cpp (play-test, the solution shown from Share's check, saved levels on
// the board) call into it; LevelEditorLife.cpp (wake, frame, end) and LevelEditorScript.cpp
// sit on top and call into all.
class LevelEditor : public Behaviour {
public:
    static inline LevelEditor* Instance = nullptr;

    // What a press on a board square does.
    enum class Tool { Plain, Hole, King, Goal, Bishop, Knight, Queen, Rook, Pawn, Trigger, Block };

    // Scene data.
    std::filesystem::path settingsFolder;  // where My levels are kept; empty: memory only
    bool waitForCheck = false;             // headless: a check ends in the frame that started it
    CanvasGroup* editorGroup = nullptr;    // the editor screen
    RectTransform* editorCard = nullptr;
    CanvasGroup* mineGroup = nullptr;  // the My levels list
    RectTransform* mineCard = nullptr;
    CanvasGroup* backGroup = nullptr;  // "back to the editor" while play-testing
    NameEntry* nameEntry = nullptr;    // where the player types a level's name
    CanvasGroup* leaveGroup = nullptr;  // "Keep editing / Discard / Save" on leaving unsaved

    static inline Event<const std::string&> OnEditLine;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Screens. New level brings back the level being made while it is unsaved; `fresh`
    // (the script's "new") starts an empty board all the same.
    void OpenNew(int width = 4, int height = 4, bool fresh = false);
    // Throws the unsaved level away for an empty board.
    void Discard();
    // The level differs from what is saved (or is not empty when new).
    bool Unsaved() const { return !(Level() == savedLevel_); }
    bool OpenSaved(int id);
    // Asks first when the level is unsaved: Keep editing, Discard or Save (then closes).
    void CloseEditor();
    void AnswerLeave(const std::string& answer);  // "keep", "discard" or "save"
    bool LeaveAsked() const { return leaveAsked_; }
    // The player closed the window: true when the editor keeps it open to ask first (the
    // unsaved level on screen), the game then quitting once answered Discard or saved. A
    // second close while it asks quits; the draft keeps the level all the same.
    bool HoldWindowClose();
    void OpenMine();
    void CloseMine();
    bool EditorOpen() const;
    bool MineOpen() const;
    bool PlayTesting() const { return playTesting_; }

    // Edits of the level being made; false when refused or nothing changed.
    bool Edit(const std::string& what, const std::function<bool(EditableLevel&)>& edit);
    void PressSquare(EditSquare square);
    void SetTool(Tool tool) {
        tool_ = tool;
        Changed();
    }
    Tool CurrentTool() const { return tool_; }
    void Undo();
    void Redo();
    void Grow(int dx, int dy);
    // The trigger the trigger and block tools work on, and the settings they give it.
    std::optional<EditSquare> SelectedTrigger() const { return selectedTrigger_; }
    void CycleTriggerKind();
    void CycleTriggerDirection();
    void ChangeTriggerSteps(int by);
    PieceType::PieceList TriggerKind() const { return triggerKind_; }
    MovableDirection TriggerDirection() const { return triggerDirection_; }
    int TriggerSteps() const { return triggerSteps_; }

    // Check, save, share, play.
    void Check();
    // Saves once the level is proven (checking it first when it is not yet); an empty
    // name keeps the saved level's name or gives a new one a numbered one.
    void Save(const std::string& name = "");
    void CopyCode();
    // Where the platform can make a link that opens a level (a web page's share link), the
    // editor offers "Copy link": the level's code inside that link.
    static inline std::function<std::string(const std::string& code)> shareLink;
    void CopyLink();
    void CopySavedCode(int id);
    // Reads a code (the clipboard's when `text` is none) into My levels once the check
    // accepts its level.
    void PasteCode(std::optional<std::string> text = std::nullopt);
    void PlayTest();
    // Plays the proven level's shortest solution on the board, move by move, then comes
    // back to the editor when the king has walked.
    void ShowSolution();
    void BackToEditor();
    bool PlaySaved(int id);
    bool Rename(int id, const std::string& name);
    // The name field: "Save" asks for the level's name (its saved one filled in), "Rename"
    // for a new name of a saved level; confirming saves or renames.
    void AskSaveName();
    void AskRename(int id);
    bool Delete(int id);

    // One script line after "edit"; an unknown or malformed line throws std::runtime_error.
    void RunScript(const std::string& line);

    const EditableLevel& Level() const { return history_.Level(); }
    const EditHistory& History() const { return history_; }
    const MyLevels& Mine() const { return *mine_; }
    int EditingId() const { return editingId_; }
    // The latest check's outcome while it is for the level as it stands.
    const LevelCheck::Outcome* Outcome() const;
    bool Checking() const { return check_.Running(); }
    // The message of the last thing done: a language key and its arguments.
    const std::string& StatusKey() const { return statusKey_; }
    const std::vector<std::string>& StatusArgs() const { return statusArgs_; }

    // Every language key a status can name, for the language files' check.
    static const std::vector<std::string>& TextKeys();

    // Called after every change, for the screens to redraw.
    std::function<void()> onChanged;
    std::function<void()> onMineChanged;
    // The My levels rows as the screen shows them, for the script's "rows".
    std::function<std::vector<std::string>()> describeRows;
    // Each row's name and its best and par line as drawn, for the script's "scores".
    std::function<std::vector<std::string>()> describeScores;

private:
    static constexpr float kFadeTime = 0.2f;
    // How often a My levels save that failed is tried again while nothing changes.
    static constexpr float kRetrySeconds = 5.0f;
    // Positions the gate plays through to catch slides that collide only later; the check
    // goes on to prove the level.
    static constexpr std::size_t kGateStates = 20'000;
    enum class AfterCheck { Nothing, Save, Paste };
    // A check waiting for the one before it: a Save or a Paste is never dropped.
    struct QueuedCheck {
        EditableLevel level;
        AfterCheck after = AfterCheck::Nothing;
        std::string name;
    };
    // The one way a level of ours reaches the board: refused, with the status saying why,
    // when the level file's own checks would refuse it.
    bool LoadOnBoard(const LevelModel& level, const std::string& title);
    // The message after a change My levels holds: saved, or kept in memory only.
    void StatusAfterWrite(const std::string& savedKey, const std::string& name);
    void Changed();
    void Status(std::string key, std::vector<std::string> args = {});
    void Line(const std::string& line);
    void StartCheck(const EditableLevel& level, AfterCheck after);
    void Finish(LevelCheck::Outcome outcome);
    void StoreProven(const EditableLevel& level);
    void OnOwnLevelEnded(int id, int moves);
    void HideEditor();
    void WatchRefusals();
    void HideMine();
    // Back to the shipped level in progress when the board still holds an own level
    // that is over, or the one being made; otherwise the board as it was.
    void RestoreBoard();
    PanelStack::Panel& EditorPanel() { return editorPanel_; }

    EditHistory history_;
    std::unique_ptr<MyLevels> mine_;
    LevelCheck check_;
    std::optional<LevelCheck::Outcome> outcome_;
    EditableLevel outcomeFor_;
    AfterCheck after_ = AfterCheck::Nothing;
    std::string pendingName_;
    EditableLevel pasted_;
    std::deque<QueuedCheck> queued_;
    float retryIn_ = 0.0f;
    bool openedFromMine_ = false;  // Close goes back to My levels
    EditableLevel savedLevel_;     // the level as last saved or opened: unsaved when it differs
    EditableLevel draftWritten_;   // what the draft file holds
    bool draftLoaded_ = false;
    bool draftUnsaved_ = false;
    bool leaveAsked_ = false;
    bool closeAfterSave_ = false;
    bool quitAfterLeave_ = false;  // the question came from closing the window
    void CloseNow();
    void HideLeave();
    void KeepDraft();
    int editingId_ = 0;  // the saved level being edited; 0: a new one
    std::string editingName_;
    Tool tool_ = Tool::Plain;
    std::optional<EditSquare> selectedTrigger_;
    PieceType::PieceList triggerKind_ = PieceType::PieceList::Any;
    MovableDirection triggerDirection_ = MovableDirection::Right;
    int triggerSteps_ = 1;
    bool playTesting_ = false;
    bool playingSaved_ = false;
    bool ownWon_ = false;  // the own level on the board was won
    std::string statusKey_ = "editor_status_ready";
    std::vector<std::string> statusArgs_;
    PanelStack::Panel editorPanel_, minePanel_;
    Subscription ownEnd_;
    std::vector<TweenHandle> replay_;
};
