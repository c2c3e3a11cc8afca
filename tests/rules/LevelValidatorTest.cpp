/*
 * Runs the validator over small level files and compares its findings, as printed text, with the
 * lines expected. Findings come in two kinds, faults and warnings: Lines picks out one kind in the
 * order reported, and HasFaults answers for the faults alone. Most checks use default options; the
 * collision test also turns play off or cancels it, to show which findings depend on playing
 * moves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "rules/LevelValidator.h"
#include "rules/LevelTestSupport.h"

namespace {

using level_test::Fixture;

// Keeps the validator's order, so a comparison with this result fails on a changed order as well
// as on changed wording.
std::vector<std::string> Lines(const std::vector<LevelValidator::Finding>& findings,
                               bool warnings) {
    std::vector<std::string> out;
    for (const auto& f : findings)
        if (f.warning == warnings) out.push_back(LevelValidator::ToLine(f));
    return out;
}

TEST(LevelValidatorTest, EveryDataFaultIsNamedWithItsLevelAndSquare) {
    struct Case {
        const char* file;
        std::vector<std::string> faults;
    };
    // The faults are compared whole: an extra, missing or reordered one fails the case. Columns
    // and rows count from 0, so in ragged_rows.json the second row is row 1.
    const std::vector<Case> cases = {
        {"ragged_rows.json",
         {"level 1: field \"board\": row 1 has 2 squares, row 0 has 3",
          "level 1: field \"board\": row 2 has 4 squares, row 0 has 3"}},
        {"kings.json", {"level 1: no king (\"k\")", "level 2: second king at (2, 1)"}},
        {"goals.json", {"level 1: no goal (\"t\")", "level 2: second goal at (2, 1)"}},
        {"trigger_squares.json",
         {"level 1: trigger (1, 1) is on a hole", "level 1: trigger (5, 0) is off the board",
          "level 1: second movable on trigger (2, 1) is never used"}},
        {"block_squares.json",
         {"level 1: block square (2, 1) of trigger (1, 1) is a hole",
          "level 1: block square (3, 1) of trigger (1, 0) also belongs to a block of trigger (1, "
          "1), "
          "which slides separately"}},
        {"block_lands.json",
         {"level 1: trigger (1, 1) slides tile (2, 1) onto (3, 1), where another tile stands"}},
        {"ids.json",
         {"level 3: field \"id\": used by 2 records; only the first is ever played",
          "file: no level 2: ids must run from 1 to 3 without gaps"}},
        {"good.json", {}},
    };
    for (const Case& c : cases) {
        const auto findings = LevelValidator::ValidateFile(Fixture(c.file), {});
        EXPECT_EQ(Lines(findings, false), c.faults) << c.file;
        // good.json expects no faults, so HasFaults must be false there; every other case expects
        // true.
        EXPECT_EQ(LevelValidator::HasFaults(findings), !c.faults.empty()) << c.file;
    }
}

TEST(LevelValidatorTest, SlidesThatCollideOnlyAfterOtherMovesAreFoundByPlaying) {
    const auto findings = LevelValidator::ValidateFile(Fixture("slides_collide.json"), {});
    const auto faults = Lines(findings, false);
    ASSERT_FALSE(faults.empty());
    EXPECT_NE(faults[0].find("lands on (1, 1) where another tile stands after"), std::string::npos)
        << faults[0];
    // Checking the starting board alone cannot see it.
    LevelValidator::Options startOnly;
    // With no states to explore, only the level as written is examined, so the same file now
    // passes without a fault.
    startOnly.exploreStates = 0;
    EXPECT_FALSE(LevelValidator::HasFaults(
        LevelValidator::ValidateFile(Fixture("slides_collide.json"), startOnly)));
    // Nor can a check cancelled before it plays, and it says that it stopped.
    const std::atomic<bool> cancelled{true};
    // The options hold only the flag's address, so the flag must outlive the call. It is already
    // true when validation begins.
    LevelValidator::Options cancel;
    cancel.cancel = &cancelled;
    const auto stopped = LevelValidator::ValidateFile(Fixture("slides_collide.json"), cancel);
    EXPECT_FALSE(LevelValidator::HasFaults(stopped));
    const auto warnings = Lines(stopped, true);
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [](const std::string& w) {
        return w.find("cancelled") != std::string::npos;
    }));
}

TEST(LevelValidatorTest, AFileThatDoesNotLoadIsOneFaultNamingTheFile) {
    // A load failure comes back as a finding, not as an exception, and carries no level because
    // none was read.
    const auto findings = LevelValidator::ValidateFile(Fixture("not_json.json"), {});
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_FALSE(findings[0].level.has_value());
    EXPECT_NE(findings[0].message.find("not_json.json: not valid JSON"), std::string::npos);
    EXPECT_TRUE(
        LevelValidator::HasFaults(LevelValidator::ValidateFile(Fixture("no_such_file.json"), {})));
}

TEST(LevelValidatorTest, UnusedTriggersAreWarningsNotFaults) {
    // The faults of this same fixture are listed in the table test; here the warning filter must
    // return the one remaining line.
    const auto findings = LevelValidator::ValidateFile(Fixture("trigger_squares.json"), {});
    EXPECT_EQ(Lines(findings, true),
              std::vector<std::string>{"warning: level 1: trigger (2, 1) slides nothing"});
}

}  // namespace
