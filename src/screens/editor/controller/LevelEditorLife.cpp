#include "screens/editor/controller/LevelEditor.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasGroupExtensions.h"
#include "engine/ui/RectTransform.h"
#include "play/BoardManager.h"
#include "screens/editor/NameEntry.h"

// The editor's life in the scene: what it sets up when woken, and the frame's work, which
// it hands to the parts of the editor that own it (the check, the draft, My levels'
// writes, the play-test, undo and redo).

void LevelEditor::Awake() {
    if (Instance == nullptr) Instance = this;
    if (Instance == this) Application::holdWindowClose = [this] { return HoldWindowClose(); };
    mine_ = std::make_unique<MyLevels>(settingsFolder);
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
    // Another panel taking its place (L) closes it without a question: the level being
    // made is kept, and New level brings it back.
    editorPanel_.displaced = [self] {
        if (LevelEditor* e = self.Get()) e->CloseNow();
    };
    minePanel_.name = "MyLevels";
    minePanel_.contains = [self](Vec2 at) {
        LevelEditor* e = self.Get();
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
    if (leaveGroup != nullptr) CanvasGroupExtensions::Hide(*leaveGroup);
}

void LevelEditor::OnDestroy() {
    check_.Cancel();
    KeepDraft();  // the edits of the last frame too
    if (mine_ != nullptr) mine_->Retry();  // the last chance for a save that failed
    ownEnd_.Reset();
    PanelStack::ClosePanel(editorPanel_);
    PanelStack::ClosePanel(minePanel_);
    if (Instance == this) {
        Instance = nullptr;
        Application::holdWindowClose = nullptr;
    }
}

void LevelEditor::Update() {
    if (check_.Running()) {
        if (auto outcome = check_.Collect(false)) Finish(std::move(*outcome));
    }
    KeepDraft();
    // Closing the window answered "Save", then the name was cancelled: no quitting later.
    if (quitAfterLeave_ && !leaveAsked_ && nameEntry != nullptr && !nameEntry->IsOpen() &&
        !check_.Running() && queued_.empty() && after_ == AfterCheck::Nothing)
        quitAfterLeave_ = closeAfterSave_ = false;
    // A My levels save that failed (a full disk) is tried again now and then.
    if (!mine_->WriteProblem().empty()) {
        retryIn_ -= static_cast<float>(scene().DeltaTime());
        if (retryIn_ <= 0.0f) {
            retryIn_ = kRetrySeconds;
            mine_->Retry();
            if (mine_->WriteProblem().empty()) Line("written");
        }
    }
    // A shipped level picked while testing one of ours ends the test.
    if ((playTesting_ || playingSaved_) && BoardManager::Instance != nullptr &&
        BoardManager::Instance->boardLoaded && !BoardManager::Instance->OwnLevel()) {
        playingSaved_ = false;
        ownWon_ = false;
        if (playTesting_) {
            playTesting_ = false;
            for (TweenHandle& h : replay_) h.Kill();
            replay_.clear();
            if (backGroup != nullptr) CanvasGroupExtensions::FadeOut(*backGroup, kFadeTime);
        }
    }
    // The editor's undo and redo take the keys play uses for its own.
    const Input* input = Input::Instance;
    if (input == nullptr || !EditorOpen() || !input->GetKey(Key::Ctrl)) return;
    const bool shift = input->GetKey(Key::Shift);
    if (input->GetKeyDown(Key::Z) && !shift)
        Undo();
    else if (input->GetKeyDown(Key::Y) || (input->GetKeyDown(Key::Z) && shift))
        Redo();
}
