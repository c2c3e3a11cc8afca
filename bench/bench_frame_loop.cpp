// What one frame of the game costs without drawing: a board of about 100 objects (tiles
// with colliders and sprites, half of them with a piece), a few running tweens, a HUD and
// an open level selector of 60 buttons in a scroll view laid out by a grid, and the UI's
// raycast for one press. Drawing is the platform's; this is the engine's share of a frame.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIEventSystem.h"

namespace {

constexpr int kBoard = 10;  // 10 x 10 tiles
constexpr int kLevelButtons = 60;
constexpr double kFrame = 1.0 / 60.0;

// Something that works a little every frame, as the game's controllers do.
class Bobber : public Behaviour {
public:
    void Update() override {
        Vec3 p = gameObject().LocalPosition();
        p.z = static_cast<float>(scene().Time()) * 1e-3f;
        gameObject().SetLocalPosition(p);
    }
};

RectTransform* Rectangle(SceneObject& o, Vec2 anchor, Vec2 position, Vec2 size) {
    auto* rt = o.AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

struct GameScene {
    Scene scene;
    UIEventSystem* events = nullptr;
    Camera* camera = nullptr;
    std::vector<Subscription> clicks;
    int clickCount = 0;
    Vec2 firstButton;

    GameScene() {
        scene.SetScreenSize({1080.0f, 1920.0f});
        SceneObject& cam = scene.CreateObject("camera");
        cam.SetLocalPosition({0, 0, -10});
        camera = cam.AddComponent<Camera>();
        camera->orthographicSize = 8.0f;

        SceneObject& board = scene.CreateObject("board");
        for (int y = 0; y < kBoard; ++y)
            for (int x = 0; x < kBoard; ++x) {
                SceneObject& tile = board.CreateChild("tile");
                tile.SetLocalPosition(
                    {static_cast<float>(x) - 4.5f, 4.5f - static_cast<float>(y), 0});
                tile.AddComponent<BoxCollider>();
                tile.AddComponent<SpriteRenderer>();
                if ((x + y) % 2 == 0) {
                    SceneObject& piece = tile.CreateChild("piece");
                    piece.AddComponent<SpriteRenderer>()->sprite = "♗";
                    piece.AddComponent<BoxCollider>();
                    piece.AddComponent<Bobber>();
                }
            }
        // A few tweens that outlast the run, as a slide or a fade would while it plays.
        for (int i = 0; i < 4; ++i) {
            SceneObject& tile = board.Child(static_cast<size_t>(i));
            scene.Tweens().MoveLocal(tile, tile.LocalPosition() + Vec3{0, 0, 1}, 1e6f);
            scene.Tweens().ScaleLocal(tile, {1.1f, 1.1f, 1.0f}, 1e6f);
        }

        events = scene.CreateObject("events").AddComponent<UIEventSystem>();
        SceneObject& canvasObject = scene.CreateObject("canvas");
        canvasObject.AddComponent<Canvas>();
        canvasObject.AddComponent<RectTransform>();
        BuildHud(canvasObject);
        BuildLevelSelector(canvasObject);
        scene.Frame(kFrame);  // Starts run, the grid lays out
        firstButton = Center("level.1");
    }

    Vec2 Center(const std::string& name) const {
        return scene.Find(name)->GetComponent<RectTransform>()->ScreenRect().Center();
    }

    Button* MakeButton(SceneObject& parent, const std::string& name) {
        SceneObject& o = parent.CreateChild(name);
        Rectangle(o, {0.5f, 0.5f}, {}, {200, 200});
        o.AddComponent<Image>();
        auto* button = o.AddComponent<Button>();
        clicks.push_back(button->OnClick.Subscribe([this] { ++clickCount; }));
        SceneObject& caption = o.CreateChild("label");
        caption.AddComponent<RectTransform>()->Stretch();
        caption.AddComponent<Label>()->SetText(name);
        return button;
    }

    void BuildHud(SceneObject& canvas) {
        SceneObject& hud = canvas.CreateChild("hud");
        hud.AddComponent<RectTransform>()->Stretch();
        hud.AddComponent<CanvasGroup>();
        for (int i = 0; i < 6; ++i) {
            Button* b = MakeButton(hud, "hud." + std::to_string(i));
            auto* rt = b->gameObject().GetComponent<RectTransform>();
            rt->anchorMin = rt->anchorMax = {0.0f, 0.0f};
            rt->anchoredPosition = {120.0f + 160.0f * static_cast<float>(i), 120.0f};
            rt->sizeDelta = {140, 140};
        }
    }

    void BuildLevelSelector(SceneObject& canvas) {
        SceneObject& panel = canvas.CreateChild("levels");
        Rectangle(panel, {0.5f, 0.5f}, {}, {1000, 1400});
        panel.AddComponent<CanvasGroup>();
        panel.AddComponent<Image>();
        auto* view = panel.AddComponent<ScrollView>();
        SceneObject& content = panel.CreateChild("content");
        auto* contentRect =
            Rectangle(content, {0.5f, 0.0f}, {}, {1000, 240.0f * (kLevelButtons / 5) + 240.0f});
        contentRect->pivot = {0.5f, 0.0f};
        view->content = contentRect;
        auto* grid = content.AddComponent<GridLayout>();
        grid->cellSize = {200, 200};
        grid->spacing = {40, 40};
        grid->columns = 4;
        grid->centered = true;
        for (int level = 1; level <= kLevelButtons; ++level)
            MakeButton(content, "level." + std::to_string(level));
    }
};

void BM_FrameIdle(benchmark::State& state) {
    GameScene game;
    for (auto _ : state) game.scene.Frame(kFrame);
}
BENCHMARK(BM_FrameIdle)->Unit(benchmark::kMicrosecond);

// A press on a level button in one frame, its release (a click) in the next.
void BM_FrameWithTap(benchmark::State& state) {
    GameScene game;
    Input& input = game.scene.GetInput();
    for (auto _ : state) {
        input.PressPointer(game.firstButton);
        game.scene.Frame(kFrame);
        input.ReleasePointer(game.firstButton);
        game.scene.Frame(kFrame);
    }
    if (game.clickCount != static_cast<int>(state.iterations())) state.SkipWithError("clicks lost");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 2);  // frames
}
BENCHMARK(BM_FrameWithTap)->Unit(benchmark::kMicrosecond);

// The raycast behind each press: the first level button (tested after every later one
// and their labels) and a miss that falls through to the board (every graphic tested).
void BM_UIRaycast(benchmark::State& state) {
    GameScene game;
    if (game.events->Raycast(game.firstButton)->gameObject().Name() != "level.1")
        state.SkipWithError("the first level button is not where it should be");
    const Vec2 points[] = {game.firstButton, {540.0f, 1850.0f}};
    const Vec2 point = points[state.range(0)];
    for (auto _ : state) benchmark::DoNotOptimize(game.events->Raycast(point));
}
BENCHMARK(BM_UIRaycast)->Arg(0)->Arg(1)->ArgNames({"target"})->Unit(benchmark::kMicrosecond);

// The board's pick after the UI passed a press on.
void BM_BoardPick(benchmark::State& state) {
    GameScene game;
    const Vec2 screen = game.scene.ScreenSize();
    const Vec2 pixel = game.camera->WorldToScreenPoint({0.5f, 0.5f, 0.0f}, screen);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            Physics::Raycast(game.scene, game.camera->ScreenPointToRay(pixel, screen)));
}
BENCHMARK(BM_BoardPick)->Unit(benchmark::kMicrosecond);

// What the renderer walks every drawn frame: canvases and their graphics in order.
void BM_UIDrawList(benchmark::State& state) {
    GameScene game;
    for (auto _ : state)
        for (Canvas* c : Canvas::InDrawOrder(game.scene)) {
            auto graphics = c->GraphicsInDrawOrder();
            for (Graphic* g : graphics) benchmark::DoNotOptimize(g->DrawColor());
        }
}
BENCHMARK(BM_UIDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The frame loop under load: N objects that each work a little every frame and N tweens
// running at once, restarted as they finish, so later work can see what a frame costs.
void BM_FrameManyObjectsAndTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Scene scene;
    std::vector<SceneObject*> objects;
    SceneObject& root = scene.CreateObject("root");
    for (int i = 0; i < count; ++i) {
        SceneObject& o = root.CreateChild("o" + std::to_string(i));
        o.AddComponent<Bobber>();
        objects.push_back(&o);
    }
    scene.Frame(kFrame);
    std::function<void(SceneObject*)> start = [&](SceneObject* o) {
        scene.Tweens().MoveLocal(*o, {1.0f, 1.0f, 0.0f}, 0.5f).OnComplete([&, o] {
            o->SetLocalPosition({});
            start(o);
        });
    };
    for (SceneObject* o : objects) start(o);
    for (auto _ : state) scene.Frame(kFrame);
    state.counters["objects"] = count;
}
BENCHMARK(BM_FrameManyObjectsAndTweens)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace
