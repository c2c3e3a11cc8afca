// What the 3D board costs against the flat one, in one run and the same window: the real
// game on level 24, one piece gliding to and fro (frames back to back), then the level at
// rest (the frame loop sleeping). The glide runs in rounds; the median round counts. Process CPU
// time, the GL driver's threads included, so under Xvfb it counts Mesa's software rasteriser too.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" bench_render3d [--size WxH] [--samples N]
//                                                         [--2d-glide | --3d-glide]
//
// The window is 1280 x 720 unless --size says otherwise; --samples N: for the frame at rest
// drawn again with smooth edges (software GL), whose cost it also reports. --2d-glide or
// --3d-glide runs only that glide, for a profiler.
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "app/RunSupport.h"
#include "app/ScriptRunner.h"
#include "board/Piece.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/render/OrbitCamera.h"
#include "engine/scene/Scene.h"
#include "platform/headless/audio/HeadlessAudioDevice.h"
#include "platform/sdl/SdlGame.h"
#include "platform/sdl/SdlSystem.h"
#include "play/BoardManager.h"

namespace {

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Figures {
    double msPerFrame = 0;       // animating
    double wallMsPerFrame = 0;   // the same frames, real time
    double fullMsPerFrame = 0;   // 2D: every pixel redrawn (the sky's colour changing)
    double orbitMsPerFrame = 0;  // 3D: the player turning the board (every pixel redrawn)
    double orbitWallMsPerFrame = 0;
    uint64_t orbitShadowRedraws = 0;  // of the shadow map while the board turns
    double idleMsPerSecond = 0;       // at rest
    double refineMs = 0;              // the frame it came to rest on, drawn with smooth edges
    double laterRefineMs = 0;         // the same after the next move (the driver's shaders built)
    double refineWallMs = 0, laterRefineWallMs = 0;  // real time
    uint64_t refined = 0;
    uint64_t idleDrawn = 0, idleFrames = 0;
};

// Runs the loop for `seconds` of real time without giving it a frame limit, so it may
// sleep: a timer posts a quit that wakes it.
void RunFor(SdlGame& game, Scene& scene, double seconds) {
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

constexpr int kFrames = 120;
constexpr int kRounds = 5;
constexpr int kTurnFrames = 150;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
constexpr double kIdleSeconds = 4.0;

struct Size {
    int width = 1280, height = 720;
    int samples = 4;  // for the frame at rest
};

bool Measure(bool threeD, bool glideOnly, Size size, Figures& out, std::string& error) {
    MemoryPrefsStore prefs;
    prefs.SetInt("GDPR", 1);  // consent given: straight from the intro to the level
    InstanceScope<PrefsStore> prefsScope(PrefsStore::Instance, &prefs);
    HeadlessAudioDevice audio;
    InstanceScope<AudioDevice> audioScope(AudioDevice::Instance, &audio);

    SdlGameOptions window;
    window.assetsDir = KINGSWAY_SOURCE_DIR "/assets";
    window.width = size.width;
    window.height = size.height;
    window.msaaSamples = size.samples;
    SdlGame game;
    if (!game.Open(window, error)) return false;
    Scene scene;
    GameOptions options;
    options.assetsDir = window.assetsDir;
    options.enable3dMode = threeD;
    options.playTestMode = true;
    options.testLevel = 24;
    options.systemLanguage = "English";
    GameScene world(scene, options);

    // To the board: the intro, then the loading panel's fades.
    ScriptRunner runner(ScriptRunner::Parse("wait 0.5\ntap intro\nwait 3.5\n"), HooksFor(world));
    game.Run(scene, [&](float dt) {
        runner.BeforeFrame(scene, dt);
        return !runner.Done();
    });
    BoardManager* board = BoardManager::Instance;
    if (board == nullptr || board->pieces.empty()) {
        error = "the level did not load by " + std::to_string(scene.Time()) + " s";
        return false;
    }

    // A piece glides over the board and back, as a slide carries it.
    SceneObject& mover = board->pieces.front()->gameObject();
    const Vec3 rest = mover.LocalPosition();
    int frame = 0;
    auto glide = [&](float) {
        const float t = static_cast<float>(frame) / 60.0f;
        mover.SetLocalPosition(rest + Vec3{std::sin(t * 3.0f), 0, 0});
        return frame++ < kFrames;
    };
    // Several rounds, and the median of them: one round can catch the machine busy.
    std::vector<double> cpuRounds, wallRounds;
    for (int round = 0; round < kRounds; ++round) {
        frame = round == 0 ? -20 : 0;  // warm up: the driver compiles its shaders first
        double cpu = 0, wall = 0;
        game.Run(scene, [&](float dt) {
            if (frame == 0) cpu = CpuSeconds(), wall = WallSeconds();
            return glide(dt);
        });
        cpuRounds.push_back((CpuSeconds() - cpu) / (kFrames + 1) * 1000.0);
        wallRounds.push_back((WallSeconds() - wall) / (kFrames + 1) * 1000.0);
    }
    out.msPerFrame = Median(cpuRounds);
    out.wallMsPerFrame = Median(wallRounds);
    mover.SetLocalPosition(rest);
    if (glideOnly) return true;

    if (!threeD && Camera::main != nullptr) {
        // Every pixel redrawn: the sky's colour flickers by a shade each frame.
        const ColorRGBA sky = Camera::main->clearColor;
        int left = kTurnFrames;
        const double before = CpuSeconds();
        game.Run(scene, [&](float) {
            ColorRGBA c = sky;
            c.b = left % 2 ? sky.b + 0.004f : sky.b;
            Camera::main->clearColor = c;
            return --left > 0;
        });
        out.fullMsPerFrame = (CpuSeconds() - before) / (kTurnFrames)*1000.0;
        Camera::main->clearColor = sky;
    }

    if (OrbitCamera* orbit = board->cameraController) {
        int turn = 0;
        const double before = CpuSeconds(), wallBefore = WallSeconds();
        const uint64_t shadows = game.GetStats().shadowRedraws;
        game.Run(scene, [&](float) {
            orbit->Orbit({4.0f, 0.0f}, 720.0f);
            return ++turn < kTurnFrames;
        });
        out.orbitMsPerFrame = (CpuSeconds() - before) / (kTurnFrames)*1000.0;
        out.orbitWallMsPerFrame = (WallSeconds() - wallBefore) / (kTurnFrames)*1000.0;
        out.orbitShadowRedraws = game.GetStats().shadowRedraws - shadows;
    }

    // At rest: no script and no frame limit; the loop should sleep. The first second
    // settles (the glide's last frame, the driver's threads winding down).
    RunFor(game, scene, 1.0);
    const SdlGame::Stats before = game.GetStats();
    out.refined = before.refined;
    out.refineMs = before.refineCpuSeconds * 1000.0;
    out.refineWallMs = before.refineSeconds * 1000.0;
    const double cpu = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    RunFor(game, scene, kIdleSeconds);
    const double real =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out.idleMsPerSecond = (CpuSeconds() - cpu) / real * 1000.0;
    out.idleDrawn = game.GetStats().drawn - before.drawn;
    out.idleFrames = game.GetStats().frames - before.frames;

    // A move, and rest again.
    game.Run(scene, [&, left = 10](float) mutable {
        mover.SetLocalPosition(rest + Vec3{left > 1 ? 0.5f : 0.0f, 0, 0});
        return --left > 0;
    });
    RunFor(game, scene, 1.0);
    out.refined = game.GetStats().refined;
    out.laterRefineMs = game.GetStats().refineCpuSeconds * 1000.0;
    out.laterRefineWallMs = game.GetStats().refineSeconds * 1000.0;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Log::SetConsoleEnabled(false);
    std::string error;
    Figures flat, deep;
    std::string only;
    Size size;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--size" && i + 1 < argc &&
            std::sscanf(argv[i + 1], "%dx%d", &size.width, &size.height) == 2 && size.width > 0 &&
            size.height > 0) {
            ++i;
        } else if (arg == "--samples" && i + 1 < argc) {
            size.samples = std::atoi(argv[++i]);
        } else if (arg == "--2d-glide" || arg == "--3d-glide") {
            only = arg;
        } else {
            std::fprintf(stderr,
                         "usage: bench_render3d [--size WxH] [--samples N] [--2d-glide | "
                         "--3d-glide]\n");
            return 2;
        }
    }
    if (only == "--3d-glide" || only == "--2d-glide") {
        // Only one glide, for a profiler.
        const bool threeD = only == "--3d-glide";
        if (!Measure(threeD, true, size, deep, error))
            return ShowErrorBox("bench_render3d", error), 1;
        std::printf("%s glide %.2f ms (%.2f ms real time)\n", threeD ? "3D" : "2D", deep.msPerFrame,
                    deep.wallMsPerFrame);
        return 0;
    }
    if (!Measure(false, false, size, flat, error) || !Measure(true, false, size, deep, error)) {
        ShowErrorBox("bench_render3d", error);
        return 1;
    }
    std::printf("animating, one piece gliding (processor time per frame, frames back to back):\n");
    std::printf("  2D %6.2f ms (%.2f ms real time)\n", flat.msPerFrame, flat.wallMsPerFrame);
    std::printf("  3D %6.2f ms (%.2f ms real time)   (%.2f x the 2D frame)\n", deep.msPerFrame,
                deep.wallMsPerFrame, deep.msPerFrame / flat.msPerFrame);
    std::printf("2D, a full-screen redraw: %6.2f ms per frame\n", flat.fullMsPerFrame);
    std::printf(
        "3D, the board turning under a drag: %6.2f ms per frame (%.2f ms real time)   (%.2f x a "
        "full-screen 2D redraw), shadow map redrawn %llu times\n",
        deep.orbitMsPerFrame, deep.orbitWallMsPerFrame, deep.orbitMsPerFrame / flat.fullMsPerFrame,
        static_cast<unsigned long long>(deep.orbitShadowRedraws));
    std::printf("at rest, level 24 on screen (processor time per second of real time):\n");
    for (const auto& [name, f] : {std::pair{"2D", flat}, std::pair{"3D", deep}})
        std::printf("  %s %6.2f ms/s, %llu frames run, %llu drawn\n", name, f.idleMsPerSecond,
                    static_cast<unsigned long long>(f.idleFrames),
                    static_cast<unsigned long long>(f.idleDrawn));
    std::printf("the frame it came to rest on, drawn again with smooth edges (processor time):\n");
    for (const auto& [name, f] : {std::pair{"2D", flat}, std::pair{"3D", deep}})
        std::printf(
            "  %s %6.2f ms the first time (%.2f ms real time), %6.2f ms after a move "
            "(%.2f ms), %llu refined (none where every frame has them)\n",
            name, f.refineMs, f.refineWallMs, f.laterRefineMs, f.laterRefineWallMs,
            static_cast<unsigned long long>(f.refined));
    return 0;
}
