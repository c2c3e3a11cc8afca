// The panels in a real window under real X pointer clicks and keys: a quick click on the
// settings' language row (press and release as one touchpad tap) opens the language panel
// and leaves it open; Esc closes each panel in turn; a click on the board while a panel
// lies over it reaches no piece.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "window/WindowProcess.h"

namespace fs = std::filesystem;

namespace {

using window_test::HaveXdotool;

struct Shot : window_test::Picture {
    using Picture::Picture;
    // The board's two square colours.
    int Board() const { return Count(0xB4, 0x8C, 0x66, 12) + Count(0xEE, 0xDD, 0xBB, 12); }
};

std::string Read(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One run of the game in a 1280 x 720 window: past the intro, then `actions` (xdotool
// commands against the game's window) while the game waits; the last frame is its
// screenshot. Returns false when the game did not get that far.
struct WindowRun {
    fs::path dir;
    explicit WindowRun(const std::string& name)
        : dir(fs::temp_directory_path() /
              ("kingsway-panels-" + name + "-" + std::to_string(getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir / "prefs");
    }
    ~WindowRun() {
        // KINGSWAY_KEEP_SHOTS=DIR keeps the last frames to look at.
        if (const char* keep = std::getenv("KINGSWAY_KEEP_SHOTS"))
            fs::copy_file(ShotPath(), fs::path(keep) / (dir.filename().string() + ".png"),
                          fs::copy_options::overwrite_existing);
        fs::remove_all(dir);
    }
    WindowRun(const WindowRun&) = delete;
    WindowRun& operator=(const WindowRun&) = delete;

    testing::AssertionResult Play(const std::string& actions) {
        const fs::path levels = dir / "levels.json";
        std::ofstream(levels) << R"({"levels": [{"id": 1, "board": "krt\naaa"},)"
                                 R"( {"id": 2, "board": "kbt\naaa"}]})";
        const fs::path script = dir / "play.script";
        std::ofstream(script) << "wait 0.5\ntap intro\nwait 2.2\ntap consent.accept\nwait 12\n";
        const std::string game = std::string("'") + KINGSWAY_BINARY + "' --assets '" +
                                 KINGSWAY_SOURCE_DIR + "/assets' --levels '" + levels.string() +
                                 "' --prefs '" + (dir / "prefs").string() + "' --script '" +
                                 script.string() + "' --screenshot '" + ShotPath().string() +
                                 "' --window 1280x720";
        const pid_t pid = fork();
        if (pid == 0) {
            execl("/bin/sh", "sh", "-c", game.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // The consent is stored the moment it is accepted; the board follows within a
        // second and a half of game time (the banner a little later).
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        auto accepted = [&] {
            return Read(dir / "prefs" / "prefs.json").find("GDPR") != std::string::npos;
        };
        while (!accepted() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::this_thread::sleep_for(std::chrono::milliseconds(3000));
        const std::string window = "$(xdotool search --onlyvisible --name '^Kingsway$' | head -1)";
        const std::string command =
            "xdotool mousemove --window " + window + " 640 700 sleep 0.2 " + actions;
        const int clicked = std::system(command.c_str());
        int status = 0;
        waitpid(pid, &status, 0);
        if (!accepted()) return testing::AssertionFailure() << "never past the consent";
        if (clicked != 0) return testing::AssertionFailure() << command;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return testing::AssertionFailure() << game;
        return testing::AssertionSuccess();
    }
    fs::path ShotPath() const { return dir / "shot.png"; }
    std::string Log() const { return Read(dir / "prefs" / "kingsway.log"); }
};

// Window pixels of a 1920 x 1080 layout drawn at 1280 x 720.
std::string At(float x, float y) {
    return "mousemove --window $(xdotool search --onlyvisible --name '^Kingsway$' | head -1) " +
           std::to_string(static_cast<int>(x * 2.0f / 3.0f)) + " " +
           std::to_string(static_cast<int>(y * 2.0f / 3.0f)) + " sleep 0.1 ";
}

const std::string kSettings = At(216, 104) + "click 1 sleep 0.6 ";     // the gear
const std::string kLanguageRow = At(362, 632) + "click 1 sleep 0.8 ";  // its last row
const std::string kBoardCentre = At(960, 560) + "click 1 sleep 0.4 ";
const std::string kEscape = "key Escape sleep 0.6 ";

TEST(PanelsWindow, AQuickClickOnTheLanguageRowLeavesTheLanguagePanelOpen) {
    if (!HaveXdotool()) GTEST_SKIP() << "xdotool is not installed (scripts/setup.sh installs it)";
    WindowRun run("quick");
    ASSERT_TRUE(run.Play(kSettings + kLanguageRow + kBoardCentre));
    Shot shot(run.ShotPath().string());
    ASSERT_NE(shot.surface, nullptr) << IMG_GetError();
    EXPECT_LT(shot.Board(), 300) << "the board is hidden under the panel";
    // The active language's gold button (the banner's gold rule is a few thousand more).
    EXPECT_GT(shot.Count(237, 191, 89, 14), 15000);
    EXPECT_EQ(run.Log().find("Piece Click"), std::string::npos);
}

TEST(PanelsWindow, EscClosesEachPanelAndABoardClickUnderOneReachesNoPiece) {
    if (!HaveXdotool()) GTEST_SKIP() << "xdotool is not installed (scripts/setup.sh installs it)";
    WindowRun run("escape");
    ASSERT_TRUE(run.Play(kSettings + kLanguageRow + kBoardCentre + kEscape +  // language
                         "key l sleep 0.6 " + kBoardCentre + kEscape +        // levels
                         kSettings + At(362, 230) + "click 1 sleep 0.3 " + kEscape));
    Shot shot(run.ShotPath().string());
    ASSERT_NE(shot.surface, nullptr) << IMG_GetError();
    EXPECT_GT(shot.Board(), 3000) << "every panel closed: the board is back";
    EXPECT_LT(shot.Count(237, 191, 89, 14), 8000) << "the language panel is gone";
    EXPECT_LT(shot.Count(64, 87, 138, 10), 2000) << "the level selector is gone";
    EXPECT_EQ(run.Log().find("Piece Click"), std::string::npos) << run.Log();
    EXPECT_EQ(Read(run.dir / "prefs" / "prefs.json").find("\"Language\""), std::string::npos);
}

}  // namespace
