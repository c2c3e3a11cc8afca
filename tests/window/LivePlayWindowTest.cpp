// The game in a real window with no script at all, played by the X server's pointer as a
// player plays it: the frame loop sleeps between inputs as it does at home, and what is
// on screen is read back from the X server.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "window/WindowProcess.h"
#include "window/XWindowGrab.h"

namespace fs = std::filesystem;

namespace {

using window_test::HaveXdotool;

std::string Output(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, p)) out += buffer;
        pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

void Pause(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

struct Shot {
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    const uint8_t* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * w + x) * 3]; }
    static bool Near(const uint8_t* p, int r, int g, int b, int tolerance = 12) {
        return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
               std::abs(p[2] - b) <= tolerance;
    }
    // Pixels that differ from `other` outside the rows [skipTop, skipBottom).
    int DifferentOutside(const Shot& other, int skipTop, int skipBottom) const {
        if (other.w != w || other.h != h) return w * h;
        int n = 0;
        for (int y = 0; y < h; ++y) {
            if (y >= skipTop && y < skipBottom) continue;
            for (int x = 0; x < w; ++x) {
                const uint8_t* a = At(x, y);
                const uint8_t* b = other.At(x, y);
                if (std::abs(a[0] - b[0]) > 8 || std::abs(a[1] - b[1]) > 8 ||
                    std::abs(a[2] - b[2]) > 8)
                    ++n;
            }
        }
        return n;
    }
};

// Where the board's squares (#B48C66 and #EEDDBB) are.
struct Box {
    int left = 0, top = 0, right = -1, bottom = -1;
    bool Found() const { return right > left + 20 && bottom > top + 20; }
};

Box FindBoard(const Shot& s) {
    Box box{s.w, s.h, -1, -1};
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
            const uint8_t* p = s.At(x, y);
            if (!Shot::Near(p, 0xB4, 0x8C, 0x66) && !Shot::Near(p, 0xEE, 0xDD, 0xBB)) continue;
            box.left = std::min(box.left, x), box.right = std::max(box.right, x);
            box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
        }
    return box;
}

// One game process in a 1280 x 720 window, past the consent, on the level given.
class LiveGame {
public:
    LiveGame(const std::string& name, int level, int columns, int rows)
        : columns_(columns), rows_(rows) {
        dir_ = fs::temp_directory_path() / ("kingsway-" + name + "-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "prefs");
        std::ofstream(dir_ / "prefs" / "prefs.json")
            << R"({"floats": {}, "ints": {"GDPR": 1}, "strings": {}})";
        const std::string command = std::string("exec '") + KINGSWAY_BINARY + "' --assets '" +
                                    KINGSWAY_SOURCE_DIR + "/assets' --prefs '" +
                                    (dir_ / "prefs").string() + "' --test-level " +
                                    std::to_string(level) + " --window 1280x720";
        pid_ = fork();
        if (pid_ == 0) {
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~LiveGame() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
        fs::remove_all(dir_);
    }

    // Waits for the window and the board in it (the intro passes by itself).
    bool WaitForBoard() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            if (window_.empty())
                window_ = Output("xdotool search --onlyvisible --pid " + std::to_string(pid_) +
                                 " 2>/dev/null | head -1");
            Shot s;
            if (!window_.empty() && Grab(s) && FindBoard(s).Found()) {
                Pause(1500);  // the loading panel's fade-out
                return true;
            }
            Pause(200);
        }
        return false;
    }

    bool Grab(Shot& s) const { return GrabXWindow(window_, s.rgb, s.w, s.h); }

    // The centre of a square as the board shows it now, in window pixels.
    std::pair<int, int> Square(int x, int y) const {
        Shot s;
        Grab(s);
        const Box b = FindBoard(s);
        const int w = b.right - b.left + 1, h = b.bottom - b.top + 1;
        return {b.left + w * (2 * x + 1) / (2 * columns_), b.top + h * (2 * y + 1) / (2 * rows_)};
    }

    void MoveTo(int x, int y) const {
        std::system(("xdotool mousemove --window " + window_ + " " + std::to_string(x) + " " +
                     std::to_string(y))
                        .c_str());
    }
    void Click(int squareX, int squareY) const {
        const auto [x, y] = Square(squareX, squareY);
        MoveTo(x, y);
        Pause(100);
        std::system("xdotool click 1");
        Pause(500);
    }
    void Press() const { std::system("xdotool mousedown 1"); }
    void Release() const { std::system("xdotool mouseup 1"); }

private:
    fs::path dir_;
    pid_t pid_ = -1;
    std::string window_;
    int columns_, rows_;
};

// Level 21 as shipped, by real clicks: the rook goes round to its trigger. At rest after
// the slide, the HUD's buttons are lit without the pointer having to move.
TEST(LivePlay, TheHudLightsAfterTheTriggerMoveOfLevel21WithoutAMouseMove) {
    if (!HaveXdotool()) GTEST_SKIP() << "xdotool is not installed (scripts/setup.sh installs it)";
    LiveGame game("live21", 21, 4, 4);
    ASSERT_TRUE(game.WaitForBoard());
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{
             {3, 2}, {0, 2}, {0, 2}, {0, 3}, {0, 3}, {1, 3}})
        game.Click(x, y);
    Pause(3000);
    Shot rest;
    ASSERT_TRUE(game.Grab(rest));
    const Box board = FindBoard(rest);
    const auto [x, y] = game.Square(1, 3);
    game.MoveTo(x + 1, y);
    Pause(700);
    Shot moved;
    ASSERT_TRUE(game.Grab(moved));
    // Outside the board, a one-pixel move of the pointer changes nothing on screen.
    EXPECT_EQ(rest.DifferentOutside(moved, board.top, board.bottom + 1), 0)
        << "the HUD was left as it was drawn before the slide ended";
}

}  // namespace
