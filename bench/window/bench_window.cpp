// What the real window costs the CPU, drawing through the driver it finds (under Xvfb that
// is Mesa's software rasteriser, so every pixel is CPU work): process CPU time (all
// threads, the driver's included) per frame while a piece keeps moving, per second of
// real time while nothing moves, and per frame when frames run back to back.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" bench_window [--screenshot PATH] [--portrait]
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/LineSet.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"
#include "platform/sdl/SdlGame.h"
#include "platform/sdl/SdlSystem.h"

namespace {

// User and system time are added, so a figure also holds work the kernel did for the process. The
// value counts from the start of the process, so only the difference of two calls means anything.
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A board of 8 x 8 tiles with a dozen pieces, a glow, grid lines and a HUD of rounded
// buttons with glyph icons and labels.
struct BoardScene {
    Scene scene;
    // Points at a piece inside the scene, set by the constructor and used by Animate.
    SceneObject* mover = nullptr;

    // Everything is placed by fixed numbers, so each run draws the same picture and the runs can
    // be compared. Depth sets the layers: the camera stands at z = -10, so a smaller z is nearer
    // to it. Tiles lie at 0, then grid lines at -0.01, the goal's glow at -0.05 and the pieces at
    // -0.1.
    BoardScene() {
        SceneObject& cam = scene.CreateObject("camera");
        cam.SetLocalPosition({0, 0, -10});
        auto* camera = cam.AddComponent<Camera>();
        camera->orthographicSize = 5.5f;
        camera->clearColor = {0.11f, 0.12f, 0.16f, 1};

        const ColorRGBA light{0.93f, 0.87f, 0.76f, 1}, dark{0.55f, 0.42f, 0.33f, 1};
        SceneObject& board = scene.CreateObject("board");
        auto* grid = board.AddComponent<LineSet>();
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                // The skipped squares are numbers 42 and 14, counting row by row from the top
                // left. The piece loop below uses multiples of 5 only, so no piece stands over a
                // hole.
                if ((x == 2 && y == 5) || (x == 6 && y == 1)) continue;  // holes
                SceneObject& tile = board.CreateChild("tile");
                // Centres the board on the origin with row 0 at the top: column 0 lands at x =
                // -3.5, column 7 at 3.5, and row 7 at y = -3.5.
                tile.SetLocalPosition({x - 3.5f, 3.5f - y, 0});
                auto* s = tile.AddComponent<SpriteRenderer>();
                s->color = (x + y) % 2 ? dark : light;
                // Tiles are one unit apart, so this leaves a gap of 0.04 between neighbours.
                s->size = {0.96f, 0.96f};
            }
        // Eight squares need nine lines each way. They run from -4 to 4, half a unit off the tile
        // centres, so they fall in the gaps.
        for (int k = 0; k <= 8; ++k) {
            grid->Add({k - 4.0f, -4, -0.01f}, {k - 4.0f, 4, -0.01f}, {0, 0, 0, 0.25f});
            grid->Add({-4, k - 4.0f, -0.01f}, {4, k - 4.0f, -0.01f}, {0, 0, 0, 0.25f});
        }
        const char* pieces[] = {"\u2654", "\u2657", "\u2658", "\u2655", "\u2656", "\u2659",
                                "\u2659", "\u2658", "\u2657", "\u2656", "\u2659", "\u2655"};
        for (int i = 0; i < 12; ++i) {
            SceneObject& p = scene.CreateObject("piece");
            // The largest value is 11 * 5 = 55, below 64, so nothing wraps and no square comes
            // twice. Raising the count past 13 would bring the remainder into play, and the holes
            // would have to be checked again.
            const int square = i * 5 % 64;  // twelve different squares
            // The division is a whole-number one and gives the row: square 55 is column 7, row 6,
            // at (3.5, -2.5).
            p.SetLocalPosition({(square % 8) - 3.5f, 3.5f - (square / 8), -0.1f});
            auto* s = p.AddComponent<SpriteRenderer>();
            s->sprite = pieces[i];
            s->color = i == 0 ? ColorRGBA{1.0f, 0.85f, 0.3f, 1} : ColorRGBA{0.12f, 0.12f, 0.14f, 1};
            s->size = {0.8f, 0.8f};
            s->sortingOrder = 1;
            // Piece 1 stands on square 5, at (1.5, 3.5), with room for the slide in Animate.
            if (i == 1) mover = &p;
        }
        SceneObject& goal = scene.CreateObject("goal");
        goal.SetLocalPosition({3.5f, -3.5f, -0.05f});
        auto* glow = goal.AddComponent<ParticleEmitter>();
        glow->color = {0.4f, 1.0f, 0.6f, 0.8f};
        glow->size = 0.45f;

        SceneObject& canvas = scene.CreateObject("hud");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>();
        scene.CreateObject("events").AddComponent<UIEventSystem>();
        const char* icons[] = {"\u21B6", "\u21B7", "\u27F2", "\u2699"};
        for (int i = 0; i < 4; ++i) {
            // Buttons start at x = 40, 190, 340 and 490. Each is 120 wide, so the gaps are 30 and
            // the last ends at 610, clear of the title at 700.
            SceneObject& b = Box(canvas, "button", {40.0f + 150.0f * i, 30, 120, 120});
            auto* image = b.AddComponent<Image>();
            image->color = {0.25f, 0.45f, 0.75f, 1};
            image->cornerRadius = 28;
            b.AddComponent<Button>();
            // Centred in its button: 25 + 70 + 25 = 120.
            SceneObject& icon = Box(b, "icon", {25, 25, 70, 70});
            icon.AddComponent<Image>()->sprite = icons[i];
        }
        SceneObject& title = Box(canvas, "title", {700, 40, 700, 100});
        auto* label = title.AddComponent<Label>();
        label->SetText("Level 7 \u00B7 12 moves");
        label->fontSize = 56;
        label->bold = true;
    }

    static SceneObject& Box(SceneObject& parent, const std::string& name, Rect r) {
        SceneObject& o = parent.CreateChild(name);
        auto* rt = o.AddComponent<RectTransform>();
        // Anchors and pivot share one corner of the parent, so r reads as a plain offset and size
        // from there, whatever the window's size.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.width, r.height};
        return o;
    }

    // The bishop slides to and fro for as long as the scene runs.
    void Animate() {
        // The slide goes two squares along a diagonal, from (1.5, 3.5) to (-0.5, 1.5). The
        // callbacks keep this pointer, so the BoardScene must stay where it is while its scene
        // runs.
        const Vec3 a = mover->LocalPosition(), b = a + Vec3{-2, -2, 0};
        // The function has to outlive this call, because the end of each leg calls it to start the
        // next. A local std::function would be gone by then, hence the shared pointer captured by
        // value.
        auto go = std::make_shared<std::function<void(bool)>>();
        *go = [this, a, b, go](bool forth) {
            // A leg takes 0.6 s, so a run of 3 s sees about five of them and something moves
            // throughout.
            scene.Tweens().MoveLocal(*mover, forth ? b : a, 0.6f).OnComplete([go, forth] {
                (*go)(!forth);
            });
        };
        (*go)(true);
    }
};

// Both times are in seconds. Of the stats, the four counters that Measure subtracts cover the
// measured run alone; the other fields are as they stood at its end.
struct Result {
    double cpu = 0, real = 0;
    SdlGame::Stats stats;
};

// Opens a window of its own for each call, so one measurement leaves no state to the next. If the
// window does not open, the result is all zeros and error holds the reason; the caller must look
// at error before dividing by the frame count.
Result Measure(SdlGameOptions options, bool animate, std::string& error) {
    SdlGame game;
    Result r;
    if (!game.Open(options, error)) return r;
    BoardScene board;
    if (animate) board.Animate();
    // Warm up first: the driver compiles its shaders on the first frames.
    int warmUp = 10;
    // The callback answers true ten times and ends the run on the eleventh call.
    game.Run(board.scene, [&](float) { return warmUp-- > 0; });
    // The counters go on from the warm-up, so their values here are taken off again below.
    const SdlGame::Stats before = game.GetStats();
    const double cpu = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    // Without a callback, the limit in the options has to end this run; both callers set three
    // seconds.
    game.Run(board.scene);
    r.real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.cpu = CpuSeconds() - cpu;
    r.stats = game.GetStats();
    r.stats.frames -= before.frames;
    r.stats.drawn -= before.drawn;
    r.stats.partial -= before.partial;
    r.stats.waits -= before.waits;
    return r;
}

}  // namespace

// With a screenshot path it draws the board, saves the picture and measures nothing. Otherwise it
// makes three runs, each with its own window and board: moving, at rest, and back to back.
int main(int argc, char** argv) {
    SdlGameOptions base;
    base.assetsDir = KINGSWAY_SOURCE_DIR "/assets";
    std::string screenshot;
    for (int i = 1; i < argc; ++i) {
        // The index moves past the path so that it is not read as an option. Arguments that match
        // nothing are ignored, as is --screenshot without a path.
        if (!std::strcmp(argv[i], "--screenshot") && i + 1 < argc) screenshot = argv[++i];
        if (!std::strcmp(argv[i], "--portrait")) base.width = 450, base.height = 700;
        if (!std::strcmp(argv[i], "--no-msaa")) base.msaaSamples = 0;
    }
    std::string error;
    if (!screenshot.empty()) {
        SdlGameOptions shot = base;
        shot.frames = 3;
        shot.screenshotPath = screenshot;
        SdlGame game;
        if (!game.Open(shot, error)) {
            ShowErrorBox("bench_window", error);
            return 1;
        }
        BoardScene board;
        // The loop's own result becomes the exit code.
        return game.Run(board.scene);
    }

    SdlGameOptions animated = base;
    animated.seconds = 3.0;
    const Result a = Measure(animated, true, error);
    if (!error.empty()) {
        ShowErrorBox("bench_window", error);
        return 1;
    }
    SdlGameOptions idle = base;
    idle.seconds = 3.0;
    // Nothing moves here, so the loop has reason to wait; the waits counter shows how often it
    // did.
    const Result i = Measure(idle, false, error);
    SdlGameOptions flat = base;
    flat.frames = 300;  // back to back, fixed steps: the cost of a frame without pacing
    BoardScene board;
    SdlGame game;
    game.Open(flat, error);
    // Keeps a piece moving so that there is something to redraw from frame to frame.
    board.Animate();
    const double cpu = CpuSeconds();
    game.Run(board.scene);
    const double backToBack = CpuSeconds() - cpu;
    // This game has had a single run and no warm-up, so its frame counter covers the same frames
    // as the time above and needs no subtraction.
    const SdlGame::Stats s = game.GetStats();

    // The quads and draw calls come from the back-to-back run.
    std::printf("window %dx%d, msaa asked %d, %zu quads, %zu draw calls per frame\n", base.width,
                base.height, base.msaaSamples, s.quads, s.drawCalls);
    // The share of a core is processor time over real time: 0.6 s in 3 s is 20%. Several busy
    // threads can take it past 100%.
    std::printf(
        "animating: %.2f ms CPU per frame (%llu frames, %llu drawn, %llu partly, in %.2f s, %.0f%% "
        "of a core)\n",
        1000.0 * a.cpu / static_cast<double>(a.stats.frames),
        static_cast<unsigned long long>(a.stats.frames),
        static_cast<unsigned long long>(a.stats.drawn),
        static_cast<unsigned long long>(a.stats.partial), a.real, 100.0 * a.cpu / a.real);
    // Given per second, not per frame, since a sleeping loop may run hardly any frames.
    std::printf(
        "idle:      %.2f ms CPU per second (%llu frames, %llu drawn, %llu waits in %.2f s)\n",
        1000.0 * i.cpu / i.real, static_cast<unsigned long long>(i.stats.frames),
        static_cast<unsigned long long>(i.stats.drawn),
        static_cast<unsigned long long>(i.stats.waits), i.real);
    std::printf("back to back: %.2f ms CPU per frame (%llu frames)\n",
                1000.0 * backToBack / static_cast<double>(s.frames),
                static_cast<unsigned long long>(s.frames));
    return 0;
}
