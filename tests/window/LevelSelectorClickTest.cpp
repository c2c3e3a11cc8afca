// The game in a real window, clicked by a real pointer through the X server: a click on
// the HUD's levels button opens the level selector, and the frame shows the panel's
// buttons where the board was.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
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

TEST(LevelSelectorWindow, ARealClickOnTheLevelsButtonHidesTheBoardAndShowsThePanel) {
    if (!HaveXdotool()) GTEST_SKIP() << "xdotool is not installed (scripts/setup.sh installs it)";
    const fs::path dir =
        fs::temp_directory_path() / ("kingsway-levelclick-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "prefs");
    const fs::path levels = dir / "levels.json";
    std::ofstream(levels) << R"({"levels": [{"id": 1, "board": "krt\naaa"},)"
                             R"( {"id": 2, "board": "kbt\naaa"}]})";
    // The script only gets past the intro and then leaves the pointer to the X server.
    const fs::path script = dir / "play.script";
    std::ofstream(script) << "wait 0.5\ntap intro\nwait 2.2\ntap consent.accept\nwait 9\n";
    const fs::path shot = dir / "shot.png";
    const std::string game = std::string("'") + KINGSWAY_BINARY + "' --assets '" +
                             KINGSWAY_SOURCE_DIR + "/assets' --levels '" + levels.string() +
                             "' --prefs '" + (dir / "prefs").string() + "' --script '" +
                             script.string() + "' --screenshot '" + shot.string() +
                             "' --window 1280x720";
    const pid_t pid = Start(game);

    // The consent is stored the moment it is accepted; the board and the HUD follow within
    // a second of game time. A loaded machine may lag, so wait for the store, not a clock.
    const fs::path stored = dir / "prefs" / "prefs.json";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    auto accepted = [&] {
        std::ifstream in(stored);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return text.find("GDPR") != std::string::npos;
    };
    while (!accepted() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(accepted()) << "the game never got past the consent";
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    const std::string window = "xdotool search --onlyvisible --name '^Kingsway$'";
    // The levels button: the top left corner's round button, 88 x 104 layout units from the
    // corner of a 1920 x 1080 layout drawn at 1280 x 720.
    const std::string click =
        "xdotool mousemove --window $(" + window + " | head -1) 59 69 sleep 0.1 click 1";
    EXPECT_EQ(std::system(click.c_str()), 0) << click;
    ASSERT_EQ(Finish(pid), 0) << game;

    Picture picture(shot.string());
    ASSERT_NE(picture.surface, nullptr) << IMG_GetError();
    // The board's squares (#B48C66 and #EEDDBB) are gone...
    EXPECT_LT(picture.Count(0xB4, 0x8C, 0x66, 12) + picture.Count(0xEE, 0xDD, 0xBB, 12), 300);
    // ... and the open level button (its blue) is in the middle of the window.
    EXPECT_GT(picture.Count(64, 87, 138, 10), 8000);
    fs::remove_all(dir);
}

}  // namespace
