// The game in a real window, played with a real pointer through the X server: a piece
// pressed, dragged and let go on a square it may reach moves there and wins the level.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
using window_test::Start;

// Where the board's squares (#B48C66 and #EEDDBB) are in a screenshot.
struct BoardBox {
    int left = 0, top = 0, right = -1, bottom = -1;
    bool Found() const { return right > left && bottom > top; }
};

BoardBox FindBoard(const std::string& path) {
    BoardBox box;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) return box;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    auto near = [](const uint8_t* p, int r, int g, int b) {
        return std::abs(p[0] - r) <= 12 && std::abs(p[1] - g) <= 12 && std::abs(p[2] - b) <= 12;
    };
    box.left = s->w, box.top = s->h;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const uint8_t* p = row + x * 3;
            if (!near(p, 0xB4, 0x8C, 0x66) && !near(p, 0xEE, 0xDD, 0xBB)) continue;
            box.left = std::min(box.left, x), box.right = std::max(box.right, x);
            box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
        }
    }
    SDL_FreeSurface(s);
    return box;
}

std::string Read(const fs::path& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(DragMoveWindow, ARealDragOfThePieceMovesItAndWinsTheLevel) {
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xdotool is not installed (scripts/setup.sh installs it)";
    const fs::path dir = fs::temp_directory_path() / ("kingsway-drag-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "prefs");
    fs::create_directories(dir / "look");
    const fs::path levels = dir / "levels.json";
    // Three squares by two: the rook stands between the king and the goal.
    std::ofstream(levels) << R"({"levels": [{"id": 1, "board": "krt\n..."},)"
                             R"( {"id": 2, "board": "kbt\n..."}]})";
    auto game = [&](const char* prefs) {
        return std::string("'") + KINGSWAY_BINARY + "' --assets '" + KINGSWAY_SOURCE_DIR +
               "/assets' --levels '" + levels.string() + "' --prefs '" + (dir / prefs).string() +
               "' --window 1280x720";
    };

    // First where the board is: the same level in the same window, as a screenshot.
    const fs::path look = dir / "look.script";
    std::ofstream(look) << "wait 0.5\ntap intro\nwait 2.2\ntap consent.accept\nwait 1.5\n";
    const fs::path shot = dir / "board.png";
    ASSERT_EQ(std::system((game("look") + " --script '" + look.string() + "' --screenshot '" +
                           shot.string() + "' >/dev/null 2>&1")
                              .c_str()),
              0);
    const BoardBox box = FindBoard(shot.string());
    ASSERT_TRUE(box.Found()) << "no board in the screenshot";
    const int w = box.right - box.left + 1, h = box.bottom - box.top + 1;
    auto centre = [&](int x, int y) {
        return std::to_string(box.left + w * (2 * x + 1) / 6) + " " +
               std::to_string(box.top + h * (2 * y + 1) / 4);
    };

    // Then the drag, by the X server's pointer, with the script only waiting.
    const fs::path wait = dir / "wait.script";
    std::ofstream(wait) << "wait 0.5\ntap intro\nwait 2.2\ntap consent.accept\nwait 9\n";
    const pid_t pid = Start(game("prefs") + " --script '" + wait.string() + "'");
    const fs::path stored = dir / "prefs" / "prefs.json";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (Read(stored).find("GDPR") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_NE(Read(stored).find("GDPR"), std::string::npos) << "the game never got past consent";
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    const std::string window = "$(xdotool search --onlyvisible --name '^Kingsway$' | head -1)";
    const std::string drag = "xdotool mousemove --window " + window + " " + centre(1, 0) +
                             " sleep 0.1 mousedown 1 sleep 0.1 mousemove --window " + window + " " +
                             centre(1, 1) + " sleep 0.1 mouseup 1";
    EXPECT_EQ(std::system(drag.c_str()), 0) << drag;
    ASSERT_EQ(Finish(pid), 0);
    // Won in the one move: the best is stored.
    EXPECT_NE(Read(stored).find("\"Best.1\""), std::string::npos) << Read(stored);
    fs::remove_all(dir);
}

}  // namespace
