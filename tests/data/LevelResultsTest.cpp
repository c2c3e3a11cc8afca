#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/DataManager.h"
#include "data/LevelResults.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "level/FileUtils.h"
#include "screens/levels/StarTotal.h"

TEST(LevelResultsTest, StarsFollowTheFewestMoves) {
    const struct {
        int moves, best, stars;
    } cases[] = {
        {5, 5, 3}, {6, 5, 2}, {7, 5, 2}, {8, 5, 1},  {40, 5, 1},
        {1, 1, 3}, {3, 1, 2}, {4, 1, 1}, {4, -1, 0},  // the fewest not known yet: no stars to give
    };
    for (const auto& c : cases)
        EXPECT_EQ(LevelResults::Stars(c.moves, c.best), c.stars) << c.moves << " of " << c.best;
}

namespace {

// Results kept against the boards of a catalogue that a new level file then replaces.
class LevelResultsBoardTest : public ::testing::Test {
protected:
    LevelResultsBoardTest() {
        savedPrefs_ = PrefsStore::Instance;
        savedData_ = DataManager::Instance;
        PrefsStore::Instance = &prefs;
        DataManager::Instance = &data;
        Load(R"({"levels": [{"id": 1, "board": "kt"}, {"id": 2, "board": "k.t"}]})");
    }
    ~LevelResultsBoardTest() override {
        PrefsStore::Instance = savedPrefs_;
        DataManager::Instance = savedData_;
    }
    void Load(const std::string& json) {
        data.levelFile = {"levels.json", json};
        data.LoadLevels();
    }

    MemoryPrefsStore prefs;
    DataManager data;

private:
    PrefsStore* savedPrefs_ = nullptr;
    DataManager* savedData_ = nullptr;
};

TEST_F(LevelResultsBoardTest, ResultsOnAChangedBoardNoLongerCount) {
    LevelResults::Record(1, 3, 2);
    LevelResults::Record(2, 1, 3);
    EXPECT_EQ(StarTotal::Won(2), 5);

    // Level 2 gets another board; level 1 keeps its own, and a third level comes.
    Load(R"({"levels": [{"id": 1, "board": "kt"}, {"id": 2, "board": "k..t"},
                        {"id": 3, "board": "k.t"}]})");
    EXPECT_EQ(LevelResults::BestStars(1), 2);
    EXPECT_EQ(LevelResults::BestMoves(1), 3);
    EXPECT_EQ(LevelResults::BestStars(2), 0);
    EXPECT_EQ(LevelResults::BestMoves(2), 0);
    EXPECT_EQ(StarTotal::Won(3), 2);

    // The first win on the new board stands on its own, even a worse one.
    LevelResults::Record(2, 4, 1);
    EXPECT_EQ(LevelResults::BestMoves(2), 4);
    EXPECT_EQ(LevelResults::BestStars(2), 1);
    LevelResults::Record(2, 5, 1);
    EXPECT_EQ(LevelResults::BestMoves(2), 4);  // and is kept against later ones as before

    // Back to the board the old win was earned on: it was replaced, not hidden.
    Load(R"({"levels": [{"id": 1, "board": "kt"}, {"id": 2, "board": "k.t"}]})");
    EXPECT_EQ(LevelResults::BestMoves(2), 0);
}

TEST_F(LevelResultsBoardTest, ResultsKeptBeforeBoardsWereRecordedStandOnTheFormerBoards) {
    // A store from before: stars and moves, no board.
    prefs.SetInt(LevelResults::StarsKey(1), 3);
    prefs.SetInt(LevelResults::BestKey(1), 1);
    prefs.SetInt(LevelResults::StarsKey(2), 3);
    // Level 1 as the game first shipped it, level 2 another board than it had then.
    Load(R"({"levels": [{"id": 1, "board": "kxt\n.r."}, {"id": 2, "board": "k.t"}]})");
    EXPECT_EQ(LevelResults::BoardHash(*data.levelCollection->GetLevel(1)),
              LevelResults::FormerBoard(1));
    EXPECT_EQ(LevelResults::BestStars(1), 3);
    EXPECT_EQ(LevelResults::BestMoves(1), 1);
    EXPECT_EQ(LevelResults::BestStars(2), 0);
}

TEST_F(LevelResultsBoardTest, ANewOrderNeverClosesALevelTheProgressOpened) {
    Load(R"({"levels": [{"id": 1, "board": "kt"}, {"id": 2, "board": "k.t"},
                        {"id": 3, "board": "k..t"}]})");
    data.SetCurrentLevel(2);
    // The level the player reached moves up to 4, behind a new level and level 3.
    Load(R"({"levels": [{"id": 1, "board": "kt"}, {"id": 2, "board": "kx.t\n...."},
                        {"id": 3, "board": "k..t"}, {"id": 4, "board": "k.t"}]})");
    EXPECT_EQ(data.CurrentLevel(), 4);
    EXPECT_EQ(prefs.GetInt(DataManager::USER_LEVEL, 0), 2);  // read so, rewritten on a win
    data.SetCurrentLevel(5);
    EXPECT_EQ(data.CurrentLevel(), 4);  // the catalogue's end

    // Moved down instead, the board the player reached leaves the progress where it was.
    data.SetCurrentLevel(2);
    Load(R"({"levels": [{"id": 1, "board": "k.t"}, {"id": 2, "board": "kt"},
                        {"id": 3, "board": "k..t"}]})");
    EXPECT_EQ(data.CurrentLevel(), 2);

    // A board that stands twice opens nothing more where it is already open.
    data.SetCurrentLevel(1);
    Load(R"({"levels": [{"id": 1, "board": "k.t"}, {"id": 2, "board": "kt"},
                        {"id": 3, "board": "k.t"}]})");
    EXPECT_EQ(data.CurrentLevel(), 1);
    // A progress written by hand, without its boards, stands as written.
    prefs.SetInt(DataManager::USER_LEVEL, 2);
    EXPECT_EQ(data.CurrentLevel(), 2);
}

TEST_F(LevelResultsBoardTest, ProgressKeptBeforeItsBoardsWereReadsAgainstTheFormerOrder) {
    // A store from before: the progress alone, at the first level as the game first
    // shipped it, which a new file moves to 3.
    prefs.SetInt(DataManager::USER_LEVEL, 1);
    Load(R"({"levels": [{"id": 1, "board": "kt"}, {"id": 2, "board": "k.t"},
                        {"id": 3, "board": "kxt\n.r."}]})");
    EXPECT_EQ(data.CurrentLevel(), 3);
    prefs.SetInt(DataManager::USER_LEVEL, 2);
    EXPECT_EQ(data.CurrentLevel(), 3);
    // Another first board leaves it alone.
    Load(R"({"levels": [{"id": 1, "board": "kt"}, {"id": 2, "board": "k.t"},
                        {"id": 3, "board": "k..t"}]})");
    EXPECT_EQ(data.CurrentLevel(), 2);
}

TEST(LevelResultsTest, TheBoardHashSeesEveryPartOfATrigger) {
    const auto level = [](const std::string& movable) {
        return FileUtils::LoadJsonFile<LevelCollection>(
                   R"({"levels": [{"id": 1, "board": "kxt\n.r.", "movables": [)" + movable +
                       "]}]}",
                   "test")
            .levels.front();
    };
    const std::string base = R"({"targetPiece": "Hook", "trigger": {"x": 2, "y": 1},
        "blocks": [{"steps": 1, "direction": "Up", "pieces": [{"x": 0, "y": 1}]}]})";
    const std::uint64_t h = LevelResults::BoardHash(level(base));
    EXPECT_EQ(LevelResults::BoardHash(level(base)), h);
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"Hook", "Any"}, {"\"x\": 2", "\"x\": 0"}, {"\"steps\": 1", "\"steps\": 2"},
             {"\"Up\"", "\"Left\""}, {"\"y\": 1}]", "\"y\": 0}]"}}) {
        std::string changed = base;
        changed.replace(changed.find(from), from.size(), to);
        EXPECT_NE(LevelResults::BoardHash(level(changed)), h) << to;
    }
}

}  // namespace
