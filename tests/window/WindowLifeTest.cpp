// The real game in a real window, driven as a player drives it: the HUD comes back after a
// trigger move with no input at all, and the window survives growing, shrinking and full
// screen, each time showing a whole frame laid out for its new size.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/GameScene.h"
#include "app/RunSupport.h"
#include "app/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlId.h"
#include "platform/headless/audio/HeadlessAudioDevice.h"
#include "platform/sdl/SdlGame.h"
#include "window/WindowProcess.h"
#include "window/XWindowGrab.h"

namespace fs = std::filesystem;

namespace {

// The rook steps down onto its trigger; the block it slides leaves the board, and the goal
// stays out of the king's reach, so the level goes on and the HUD should come back.
constexpr const char* kTriggerLevel =
    R"({"levels": [{"id": 1, "board": "k.xxt\n.r.xx\n.....",
        "movables": [{"targetPiece": "Hook", "trigger": {"x": 1, "y": 2},
                      "blocks": [{"direction": "Down", "steps": 1,
                                  "pieces": [{"x": 4, "y": 2}]}]}]}]})";

fs::path TempDir(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("kingsway-" + name + "-" +
                                                      std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "prefs");
    return dir;
}

// Lets the loop run on its own (sleeping when it can) for `seconds` of real time.
void RunIdle(SdlGame& game, Scene& scene, double seconds) {
    SDL_InitSubSystem(SDL_INIT_TIMER);
    const SDL_TimerID timer = SDL_AddTimer(
        static_cast<Uint32>(seconds * 1000.0),
        [](Uint32, void*) -> Uint32 {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
            return 0;
        },
        nullptr);
    game.Run(scene);
    SDL_RemoveTimer(timer);
}

struct Frame {
    std::vector<uint8_t> rgb;
    int width = 0, height = 0;
    // Pixels around `c` (half size `half`) that differ from the same pixels of `other`.
    int DifferentAround(const Frame& other, Vec2 c, int half) const {
        int n = 0;
        for (int y = static_cast<int>(c.y) - half; y < static_cast<int>(c.y) + half; ++y)
            for (int x = static_cast<int>(c.x) - half; x < static_cast<int>(c.x) + half; ++x) {
                if (x < 0 || y < 0 || x >= width || y >= height) continue;
                const size_t i = (static_cast<size_t>(y) * width + x) * 3;
                for (int k = 0; k < 3; ++k)
                    if (std::abs(rgb[i + k] - other.rgb[i + k]) > 8) {
                        ++n;
                        break;
                    }
            }
        return n;
    }
};

TEST(WindowLife, HudIsNotGreyedAfterATriggerMoveWithNoInput) {
    const fs::path dir = TempDir("wake");
    std::ofstream(dir / "levels.json") << kTriggerLevel;
    Log::SetConsoleEnabled(false);
    MemoryPrefsStore prefs;
    prefs.SetInt("GDPR", 1);
    InstanceScope<PrefsStore> prefsScope(PrefsStore::Instance, &prefs);
    HeadlessAudioDevice audio;
    InstanceScope<AudioDevice> audioScope(AudioDevice::Instance, &audio);

    SdlGameOptions window;
    window.assetsDir = KINGSWAY_SOURCE_DIR "/assets";
    SdlGame game;
    std::string error;
    ASSERT_TRUE(game.Open(window, error)) << error;
    Scene scene;
    GameOptions options;
    options.assetsDir = window.assetsDir;
    options.levelsFile = dir / "levels.json";
    options.systemLanguage = "English";
    GameScene world(scene, options);

    // To the board, then the move onto the trigger; the script ends as the slide begins.
    ScriptRunner runner(ScriptRunner::Parse("wait 0.5\ntap intro\nwait 3.5\n"
                                            "click 1 1\nwait 0.2\nclick 1 2\nframes 2\n"),
                        HooksFor(world));
    game.Run(scene, [&](float dt) {
        runner.BeforeFrame(scene, dt);
        return !runner.Done();
    });
    ControlId* undoId = ControlId::Find(scene, "hud.undo");
    ASSERT_NE(undoId, nullptr);
    const auto* undo = undoId->gameObject().GetComponent<Button>();
    ASSERT_NE(undo, nullptr);
    EXPECT_FALSE(undo->interactable) << "the slide should still be running";

    // Three seconds and no input at all: the slide ends, input comes back, and the
    // picture on screen says so.
    const SdlGame::Stats before = game.GetStats();
    RunIdle(game, scene, 3.0);
    const SdlGame::Stats after = game.GetStats();
    EXPECT_TRUE(undo->interactable);
    EXPECT_GE(after.waits, before.waits + 1) << "the loop never slept";
    EXPECT_LE(after.frames - before.frames, 60u) << "a board at rest kept drawing";

    Frame idle;
    ASSERT_TRUE(game.ReadFrame(idle.rgb, idle.width, idle.height));
    game.Run(scene, [left = 3](float) mutable { return left-- > 0; });
    Frame settled;
    ASSERT_TRUE(game.ReadFrame(settled.rgb, settled.width, settled.height));
    const Vec2 undoAt = undoId->ScreenCenter();
    EXPECT_EQ(idle.DifferentAround(settled, undoAt, 30), 0)
        << "the undo button was still drawn greyed after the loop went to sleep";
    fs::remove_all(dir);
}

// ---- Growing, shrinking and full screen, through the X server ----

using window_test::HaveXdotool;

pid_t Start(const std::string& command) {
    const pid_t pid = fork();
    if (pid == 0) {
        execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

bool Alive(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == 0;
}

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

struct Shot {
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;

    bool Grab(const std::string& windowId) { return GrabXWindow(windowId, rgb, w, h); }
    const uint8_t* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * w + x) * 3]; }
    // Pixels of a row span with the board's odd-square colour (#B48C66).
    int OddSquarePixels(int y0, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t* p = At(x, y);
                if (std::abs(p[0] - 0xB4) <= 12 && std::abs(p[1] - 0x8C) <= 12 &&
                    std::abs(p[2] - 0x66) <= 12)
                    ++n;
            }
        return n;
    }
    // Rows, from the top, whose every pixel has one colour.
    int FlatRowsFromTop() const {
        int rows = 0;
        for (int y = 0; y < h; ++y) {
            const uint8_t* first = At(0, y);
            for (int x = 1; x < w; ++x) {
                const uint8_t* p = At(x, y);
                if (p[0] != first[0] || p[1] != first[1] || p[2] != first[2]) return rows;
            }
            ++rows;
        }
        return rows;
    }
};

// The window as the X server holds it, and the window's own frame as a screenshot of the
// screen shows it.
TEST(WindowLife, SurvivesGrowingShrinkingAndFullScreenAndShowsWholeFrames) {
    if (!HaveXdotool()) GTEST_SKIP() << "xdotool is not installed (scripts/setup.sh installs it)";
    const fs::path dir = TempDir("resize");
    std::ofstream(dir / "levels.json")
        << R"({"levels": [{"id": 1, "board": "k.t\n.r.\n..."}, {"id": 2, "board": "kbt\naaa"}]})";
    std::ofstream(dir / "prefs" / "prefs.json")
        << R"({"floats": {}, "ints": {"GDPR": 1, "SettingsFullscreen": 0}, "strings": {}})";
    const std::string game = std::string("'") + KINGSWAY_BINARY + "' --assets '" +
                             KINGSWAY_SOURCE_DIR + "/assets' --levels '" +
                             (dir / "levels.json").string() + "' --prefs '" +
                             (dir / "prefs").string() + "' --window 640x400";
    const pid_t pid = Start(game);
    // However the test ends, the game does not outlive it.
    struct Reap {
        pid_t pid;
        ~Reap() {
            kill(pid, SIGKILL);
            int status = 0;
            waitpid(pid, &status, 0);
        }
    } reap{pid};
    std::string window;
    for (int i = 0; i < 200 && window.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        window = Output("xdotool search --onlyvisible --name '^Kingsway$' 2>/dev/null | head -1");
    }
    ASSERT_FALSE(window.empty()) << "no window appeared";
    // Past the intro to the board.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_EQ(std::system(("xdotool mousemove --window " + window + " 320 200 click 1").c_str()),
              0);
    std::this_thread::sleep_for(std::chrono::milliseconds(3500));

    struct Step {
        const char* what;
        std::string command;
    };
    const std::vector<Step> steps = {
        {"grown", "xdotool windowsize " + window + " 1200 700 windowmove " + window + " 0 0"},
        {"shrunk", "xdotool windowsize " + window + " 500 380"},
        {"full screen", "xdotool key --window " + window + " F11"},
        {"windowed again", "xdotool key --window " + window + " F11"},
        {"grown again", "xdotool windowsize " + window + " 1100 660 windowmove " + window + " 0 0"},
        {"full screen again", "xdotool key --window " + window + " F11"},
        {"shrunk from full screen", "xdotool key --window " + window + " F11 && sleep 0.5 && "
                                    "xdotool windowsize " + window + " 420 340"},
    };
    for (const Step& step : steps) {
        ASSERT_EQ(std::system(step.command.c_str()), 0) << step.command;
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));
        ASSERT_TRUE(Alive(pid)) << "the game died once " << step.what;
        Shot picture;
        ASSERT_TRUE(picture.Grab(window)) << step.what;
        const int h = picture.h;
        // The board is in the middle third, as the layout puts it, and no band of stale
        // pixels or unpainted rows sits above the frame.
        EXPECT_GT(picture.OddSquarePixels(h / 3, 2 * h / 3), 200) << step.what;
        EXPECT_LT(picture.FlatRowsFromTop(), h / 10) << step.what;
    }
    fs::remove_all(dir);
}

}  // namespace
