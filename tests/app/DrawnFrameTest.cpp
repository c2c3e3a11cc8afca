// The frame a window would draw, built with no window: the HUD's greyed buttons and what
// covers the board, as they are drawn rather than as the flags behind them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/DrawList.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ControlId.h"
#include "engine/ui/RectTransform.h"
#include "platform/headless/HeadlessFrames.h"
#include "play/GameSceneFixture.h"
#include "screens/levels/LevelSelector.h"
#include "screens/hud/UIManager.h"

namespace {

class DrawnFrame : public GameSceneFixture {
protected:
    void SetUp() override {
        // The rook walls the king in; the bishop can move without freeing him.
        Build(R"({"levels": [{"id": 1, "board": "krt\nx.x\nb.."}]})");
        scene().SetScreenSize({1280.0f, 720.0f});
        scene().Find("OverlayCanvas")->SetActive(false);  // no title screen over the board
        Load(1);
        game().gameplayEnabled = true;
        UIManager::Instance->Show();
        Advance(0.5);
        frames_ = std::make_unique<HeadlessFrames>(scene());
    }

    // The alpha the control's own face is drawn with; -1 when it is not drawn.
    int FaceAlpha(const char* id) {
        ControlId* control = ControlId::Find(scene(), id);
        if (control == nullptr) return -1;
        const Rect r = control->gameObject().GetComponent<RectTransform>()->ScreenRect();
        const DrawList::Frame& frame = frames_->BuildFrame();
        int alpha = -1;
        for (const DrawList::QuadVertex& v : frame.vertices)
            if (v.kind == 0.0f && std::abs(v.hx * 2.0f - r.width) < 0.5f &&
                std::abs(v.hy * 2.0f - r.height) < 0.5f && v.x >= r.x - 0.5f &&
                v.x <= r.Right() + 0.5f && v.y >= r.y - 0.5f && v.y <= r.Bottom() + 0.5f)
                alpha = std::max(alpha, static_cast<int>(v.a));
        return alpha;
    }

    // Draws of the board: its meshes and whatever is drawn in world space.
    size_t BoardDraws() {
        const DrawList::Frame& frame = frames_->BuildFrame();
        return static_cast<size_t>(std::count_if(
            frame.commands.begin(), frame.commands.end(),
            [](const DrawList::Command& c) { return c.isMesh || c.space == DrawList::kWorld; }));
    }

    std::unique_ptr<HeadlessFrames> frames_;
};

TEST_F(DrawnFrame, UndoIsDrawnGreyedUntilThereIsAMoveToTakeBack) {
    const int greyed = FaceAlpha("hud.undo");
    ASSERT_GT(greyed, 0);
    Click(0, 2);
    Click(1, 1);
    Advance(1.0);
    EXPECT_GT(FaceAlpha("hud.undo"), greyed);
}

TEST_F(DrawnFrame, NothingOfTheBoardIsDrawnUnderTheLevelSelector) {
    EXPECT_GT(BoardDraws(), 0u);
    scene().Find("LevelSelector")->GetComponent<LevelSelector>()->OpenLevelSelector();
    Advance(0.5);
    EXPECT_EQ(BoardDraws(), 0u);
}

}  // namespace
