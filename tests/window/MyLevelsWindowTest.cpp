// My levels in a real window, clicked by a real pointer through the X server: every row
// in view is drawn, no name runs into the stars beside it, a wheel scrolls the rest in,
// and Delete's two clicks take the level away for good.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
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

using window_test::Finish;
using window_test::HaveXdotool;
using window_test::Picture;
using window_test::Start;

// Runs of the Play buttons' gold down one column of pixels: one per row drawn.
int GoldRuns(const Picture& p, int x) {
    int runs = 0;
    bool in = false;
    for (int y = 0; y < p.surface->h; ++y) {
        const auto* px = static_cast<const uint8_t*>(p.surface->pixels) + y * p.surface->pitch + x * 3;
        const bool gold = std::abs(px[0] - 237) < 20 && std::abs(px[1] - 191) < 20 &&
                          std::abs(px[2] - 89) < 20;
        if (gold && !in) ++runs;
        in = gold;
    }
    return runs;
}

// Light text pixels in a box: a name running on would put some there.
int InkIn(const Picture& p, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const auto* px =
                static_cast<const uint8_t*>(p.surface->pixels) + y * p.surface->pitch + x * 3;
            if (px[0] > 200 && px[1] > 200 && px[2] > 190) ++n;
        }
    return n;
}

std::string Read(const fs::path& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(MyLevelsWindow, RealClicksScrollAndDeleteAndEveryRowInViewIsDrawnApart) {
    if (!HaveXdotool()) GTEST_SKIP() << "xdotool is not installed (scripts/setup.sh installs it)";
    const fs::path dir = fs::temp_directory_path() / ("kingsway-mylevels-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "prefs");
    std::string levels;
    const char* names[] = {"Two rooks and a name far too long for its place", "Bishop",
                           "Knight's hop", "Queen", "Pawn step", "Slide", "Seventh", "Eighth"};
    for (int i = 0; i < 8; ++i)
        levels += std::string(i ? "," : "") + R"({"id": )" + std::to_string(i + 1) +
                  R"(, "name": ")" + names[i] + R"(", "board": "kxt\n.r."})";
    std::ofstream(dir / "prefs" / "mylevels.json")
        << R"({"version": 1, "nextId": 9, "levels": [)" + levels + "]}";
    // The script opens My levels, then leaves the pointer to the X server.
    const fs::path script = dir / "play.script";
    std::ofstream(script) << "wait 0.5\ntap intro\nwait 2.2\ntap consent.accept\nwait 1.5\n"
                             "tap hud.levels\nwait 0.6\ntap levels.mine\nwait 12\n";
    const fs::path shot = dir / "shot.png";
    const std::string game = std::string("'") + KINGSWAY_BINARY + "' --assets '" +
                             KINGSWAY_SOURCE_DIR + "/assets' --prefs '" +
                             (dir / "prefs").string() + "' --script '" + script.string() +
                             "' --screenshot '" + shot.string() + "' --window 1280x720";
    const pid_t pid = Start(game);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (Read(dir / "prefs" / "prefs.json").find("GDPR") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::this_thread::sleep_for(std::chrono::milliseconds(4000));
    // At 1280 x 720 the rows' buttons sit 67 px apart from 216 px down; Delete is the fifth
    // button, at x 949. Two clicks on row 3's Delete, then the wheel over the list.
    const std::string window = "$(xdotool search --onlyvisible --name '^Kingsway$' | head -1)";
    const std::string clicks = "xdotool mousemove --window " + window +
                               " 949 349 sleep 0.3 click 1 sleep 0.4 click 1 sleep 0.6 "
                               "mousemove --window " + window +
                               " 640 420 sleep 0.2 click 5 sleep 0.1 click 5 sleep 0.1 click 5";
    EXPECT_EQ(std::system(clicks.c_str()), 0) << clicks;
    ASSERT_EQ(Finish(pid), 0) << game;

    // Deleted for good, and only that one.
    const std::string file = Read(dir / "prefs" / "mylevels.json");
    EXPECT_EQ(file.find("Knight's hop"), std::string::npos) << file;
    for (const char* kept : {"Bishop", "Queen", "Eighth"})
        EXPECT_NE(file.find(kept), std::string::npos) << kept;

    Picture picture(shot.string());
    ASSERT_NE(picture.surface, nullptr) << IMG_GetError();
    // Scrolled to the end, the list still shows a Play button on every row in view.
    EXPECT_GE(GoldRuns(picture, 642), 5);
    // Between the names' place and the stars no text: long names end in an ellipsis.
    EXPECT_LT(InkIn(picture, 512, 190, 526, 570), 20);
    fs::remove_all(dir);
}

}  // namespace

namespace {

// A closed terminal's hang-up ends the windowed game as its close button does: exit 0, and
// the level being made is there at the next start.
TEST(MyLevelsWindow, AHangUpShutsTheGameDownAndKeepsTheLevelBeingMade) {
    const fs::path dir = fs::temp_directory_path() / ("kingsway-hangup-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "prefs");
    const fs::path script = dir / "play.script";
    std::ofstream(script) << "wait 0.5\ntap intro\nwait 2.2\ntap consent.accept\nwait 1.5\n"
                             "tap hud.levels\nwait 0.6\ntap levels.new\nwait 0.5\n"
                             "edit piece 0 0 king\nedit goal 3 3\nwait 60\n";
    const std::string game = std::string("exec '") + KINGSWAY_BINARY + "' --assets '" +
                             KINGSWAY_SOURCE_DIR + "/assets' --prefs '" +
                             (dir / "prefs").string() + "' --script '" + script.string() +
                             "' --window 640x360";
    const pid_t pid = Start(game);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    const fs::path draft = dir / "prefs" / "mylevels.draft.json";
    while (!fs::exists(draft) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(fs::exists(draft)) << "the game never made its level";
    kill(pid, SIGHUP);
    EXPECT_EQ(Finish(pid), 0);
    EXPECT_NE(Read(draft).find("\"board\":\"k...\\n....\\n....\\n...t\""), std::string::npos)
        << Read(draft);
    fs::remove_all(dir);
}

}  // namespace
