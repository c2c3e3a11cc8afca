// The level editor in the built game scene, with its checks on their worker as in a
// window: what a player does between two frames is never dropped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/LevelResults.h"
#include "editor/LevelCode.h"
#include "play/GameSceneFixture.h"
#include "screens/editor/controller/LevelEditor.h"

namespace {

class LevelEditorScene : public GameSceneFixture {
protected:
    void SetUp() override {
        Build(R"({"levels": [{"id": 1, "board": "kt"}]})");
        editor = LevelEditor::Instance;
        ASSERT_NE(editor, nullptr);
        lines_ = LevelEditor::OnEditLine.Subscribe(
            [this](const std::string& line) { lines.push_back(line); });
    }
    // A one-move level: the rook steps aside and the king walks round the hole.
    void MakeOneMove() {
        editor->OpenNew(3, 2, true);
        for (const char* line : {"piece 0 0 king", "goal 2 0", "tile 1 0 hole", "piece 1 1 rook"})
            editor->RunScript(line);
    }
    void UntilChecked() {
        for (int i = 0; i < 600 && editor->Checking(); ++i) Frame();
        Frame();
    }
    bool Has(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    LevelEditor* editor = nullptr;
    std::vector<std::string> lines;

private:
    Subscription lines_;
};

TEST_F(LevelEditorScene, SavesAndPastesAskedBeforeTheirCheckEndsAreAllKept) {
    MakeOneMove();
    const std::string code = LevelCode::Encode(editor->Level());
    // Save, then two pastes, all in one frame: each waits for the check before it.
    editor->Save("Mine");
    editor->PasteCode(code);
    editor->PasteCode(code);
    for (int i = 0; i < 3; ++i) UntilChecked();
    ASSERT_EQ(editor->Mine().Levels().size(), 3u);
    EXPECT_EQ(editor->Mine().Levels()[0].name, "Mine");
    EXPECT_NE(editor->Mine().Levels()[1].name, editor->Mine().Levels()[2].name);
}

TEST_F(LevelEditorScene, ALevelTheGameWouldRefuseNeverReachesTheBoard) {
    struct Case {
        std::vector<std::string> edits;
        std::string refusal;
    };
    const Case cases[] = {
        // A slide that puts a tile on the king's square.
        {{"size 4 3", "piece 1 0 king", "goal 3 0", "piece 0 1 rook",
          "trigger 1 1 any Right 1", "block 1 1 0 0"},
         "play refused trigger (1, 1) slides tile (0, 0) onto (1, 0), where another tile stands"},
        {{"piece 0 0 rook", "goal 3 3"}, "play refused no king (\"k\")"},
        {{"piece 0 0 king"}, "play refused no goal (\"t\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        lines.clear();
        editor->OpenNew(4, 4, true);
        for (const std::string& e : c.edits) editor->RunScript(e);
        const EditableLevel before = editor->Level();
        const bool open = editor->EditorOpen();
        editor->PlayTest();
        Frame();
        EXPECT_TRUE(Has(c.refusal));
        EXPECT_FALSE(editor->PlayTesting());
        // The editor stays open on the level, which is not lost.
        EXPECT_EQ(editor->EditorOpen(), open);
        EXPECT_EQ(editor->Level(), before);
        EXPECT_EQ(editor->StatusKey().rfind("editor_fault_level", 0), 0u) << editor->StatusKey();
        EXPECT_FALSE(board().OwnLevel());
    }
}

TEST_F(LevelEditorScene, ADeletedLevelsResultsGoWithItAndANewLevelInheritsNone) {
    // Results under the first id, left by a store that is gone.
    prefs.SetInt(LevelResults::BestKey(MyLevels::GameId(1)), 1);
    prefs.SetInt(LevelResults::StarsKey(MyLevels::GameId(1)), 3);
    MakeOneMove();
    editor->Save("First");
    UntilChecked();
    ASSERT_EQ(editor->Mine().Levels().size(), 1u);
    const int id = editor->Mine().Levels()[0].id;
    EXPECT_EQ(LevelResults::BestMoves(MyLevels::GameId(id)), 0);
    EXPECT_EQ(LevelResults::BestStars(MyLevels::GameId(id)), 0);

    LevelResults::Record(MyLevels::GameId(id), 2, 3);
    ASSERT_TRUE(editor->Delete(id));
    EXPECT_FALSE(prefs.HasKey(LevelResults::BestKey(MyLevels::GameId(id))));
    EXPECT_FALSE(prefs.HasKey(LevelResults::StarsKey(MyLevels::GameId(id))));
}

}  // namespace
