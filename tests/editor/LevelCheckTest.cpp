/*
 * Runs the level check on small boards and compares its outcome, first called directly, then
 * through a worker, and last as the sentence a person reads. An outcome is a fault, unsolvable or
 * solvable, and carries a text key with the values to fill into that text.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "editor/LevelCheck.h"

namespace {

EditableLevel Parse(const std::string& board) {
    LevelModel model;
    model.board = board;
    return EditableLevel::FromLevel(model);
}

}  // namespace

TEST(LevelCheck, NamesTheFirstFaultOrProvesTheLevel) {
    // A trigger set without any ToggleBlockTile call has a block that moves nothing, which counts
    // as a fault at the trigger's square.
    EditableLevel emptyBlock = Parse("k.t\n.r.");
    emptyBlock.SetTrigger({1, 1}, PieceType::PieceList::Hook, MovableDirection::Up, 1);
    // Slides the tile at (2, 1) onto the one at (1, 1).
    EditableLevel slidesOnto = Parse("kr.\n..t");
    slidesOnto.SetTrigger({1, 1}, PieceType::PieceList::Hook, MovableDirection::Left, 1);
    slidesOnto.ToggleBlockTile({1, 1}, 0, {2, 1});
    struct Case {
        EditableLevel level;
        std::string line;
    };
    // The start counts as a position: the king shut in by holes gives "unsolvable 1 positions".
    const Case cases[] = {
        {Parse("..t\n.r."), "fault editor_fault_no_king"},
        {Parse("k..\n.r."), "fault editor_fault_no_goal"},
        {emptyBlock, "fault editor_fault_empty_block (1, 1)"},
        {Parse("kxt\nxxx"), "unsolvable 1 positions"},
        {Parse("kxt\n.r."), "solvable 1 moves 2 positions"},
    };
    for (const Case& c : cases) EXPECT_EQ(LevelCheck::Run(c.level).ToLine(), c.line);
    const auto fault = LevelCheck::Run(slidesOnto);
    EXPECT_EQ(fault.kind, LevelCheck::Outcome::Kind::Fault) << fault.ToLine();
    EXPECT_EQ(fault.key, "editor_fault_level_at");
    EXPECT_TRUE(fault.square.has_value());
}

TEST(LevelCheck, RunsOnAWorkerAndSaysWhichLevelItChecked) {
    LevelCheck check;
    // With nothing started there is no outcome, and asking to wait must return rather than hang.
    EXPECT_FALSE(check.Collect(true));
    const EditableLevel level = Parse("kxt\n.r.");
    // This board is unsolvable and the next one solvable, so the outcome shows which of the two
    // was checked.
    check.Start(Parse("kxt\nxxx"));
    check.Start(level);  // the first gives way to the second
    const auto outcome = check.Collect(true);
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->Solvable());
    EXPECT_EQ(check.Checked(), level);
    EXPECT_FALSE(check.Running());
}

// The level tool prints what the editor shows; both words come from the English file.
TEST(LevelCheck, DescribesEachOutcomeInTheEnglishFilesWords) {
    std::ifstream in(std::string(KINGSWAY_SOURCE_DIR) + "/assets/lang/en.json");
    const nlohmann::json english = nlohmann::json::parse(in);
    for (const char* board : {"r.t", "k.r", "kxt\nxxx", "kxt\n.r.", "kr.t"}) {
        SCOPED_TRACE(board);
        const LevelCheck::Outcome outcome = LevelCheck::Run(Parse(board));
        // Must stop the test here: looking up a missing key in a const json object is undefined.
        ASSERT_TRUE(english.contains(outcome.key)) << outcome.key;
        std::string want = english[outcome.key].get<std::string>();
        const auto args = outcome.Args();
        for (size_t i = 0; i < args.size(); ++i) {
            const std::string mark = "{" + std::to_string(i) + "}";
            // Puts argument 0 in place of "{0}", argument 1 in place of "{1}" and so on, searching
            // again until the mark is gone, so a text may use the same value twice.
            for (size_t at = want.find(mark); at != std::string::npos; at = want.find(mark))
                want.replace(at, mark.size(), args[i]);
        }
        EXPECT_EQ(outcome.Describe(), want);
    }
}
