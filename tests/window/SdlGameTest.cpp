#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/render/LineSet.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextMeasurer.h"
#include "platform/sdl/SdlGame.h"
#include "window/WindowTestScene.h"
#include "window/XWindowGrab.h"

namespace {

struct Pixels {
    std::vector<uint8_t> rgb;
    int width = 0, height = 0;
    ColorRGBA At(Vec2 p) const {
        const int x = std::clamp(static_cast<int>(p.x), 0, width - 1);
        const int y = std::clamp(static_cast<int>(p.y), 0, height - 1);
        const uint8_t* c = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        return {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1.0f};
    }
    // Pixels in `r` that differ from `c` by more than a rounding error.
    int CountDifferent(Rect r, ColorRGBA c) const {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.Bottom()); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.Right()); ++x)
                if (!Near(At({static_cast<float>(x), static_cast<float>(y)}), c, 0.03f)) ++n;
        return n;
    }
    // Pixels in `r` near neither `a` nor `b`: an edge between the two drawn smooth.
    int CountBetween(Rect r, ColorRGBA a, ColorRGBA b) const {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.Bottom()); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.Right()); ++x) {
                const ColorRGBA c = At({static_cast<float>(x), static_cast<float>(y)});
                if (!Near(c, a, 0.1f) && !Near(c, b, 0.1f)) ++n;
            }
        return n;
    }
    static bool Near(ColorRGBA a, ColorRGBA b, float tolerance = 0.03f) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }
};

::testing::AssertionResult ColorNear(ColorRGBA actual, ColorRGBA expected,
                                     float tolerance = 0.03f) {
    if (Pixels::Near(actual, expected, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << actual.r << ", " << actual.g << ", " << actual.b << "), expected ("
           << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

class SdlGameTest : public ::testing::Test {
protected:
    // `seconds`: how long each Run lasts in real time; 0, until its frames are done.
    void Open(int width = 1280, int height = 720, double seconds = 0.0) {
        SdlGameOptions options;
        options.assetsDir = KINGSWAY_SOURCE_DIR "/assets";
        options.width = width;
        options.height = height;
        options.seconds = seconds;
        std::string error;
        ASSERT_TRUE(game.Open(options, error)) << error;
    }
    // Runs `frames` deterministic frames.
    void RunFrames(Scene& scene, int frames) {
        int left = frames;
        game.Run(scene, [&](float) { return left-- > 0; });
    }
    Pixels Read() {
        Pixels p;
        EXPECT_TRUE(game.ReadFrame(p.rgb, p.width, p.height));
        return p;
    }
    Vec2 OnScreen(const WindowTestScene& s, Vec3 world) {
        return s.camera->WorldToScreenPoint(world, game.DrawableSize());
    }
    // A rectangle of `half` pixels around `c`.
    static Rect Around(Vec2 c, float half) { return {c.x - half, c.y - half, 2 * half, 2 * half}; }

    // Seen from the fixture so a test's scene dies before the window.
    SdlGame game;
};

TEST_F(SdlGameTest, DrawsSpritesGlyphsAndTheUiAndSavesThemAsPng) {
    Open();
    WindowTestScene s;
    RunFrames(s.scene, 2);
    ASSERT_EQ(s.scene.ScreenSize(), game.DrawableSize());
    const Pixels p = Read();
    ASSERT_EQ(p.width, static_cast<int>(game.DrawableSize().x));

    EXPECT_TRUE(ColorNear(p.At({640, 650}), WindowTestScene::kClear));
    EXPECT_TRUE(ColorNear(p.At(OnScreen(s, {-3, 0, 0})), WindowTestScene::kRed));
    EXPECT_TRUE(ColorNear(p.At(OnScreen(s, {-1, 0, 0})), WindowTestScene::kGreen));

    // A plain square covers its whole box; the king glyph only part of it, but a fair part.
    const float half = 1.8f / 2 * (p.height / 10.0f) - 3;
    const Rect squareBox = Around(OnScreen(s, {1, 0, 0}), half);
    const Rect kingBox = Around(OnScreen(s, {3, 0, 0}), half);
    const float area = squareBox.width * squareBox.height;
    EXPECT_GT(p.CountDifferent(squareBox, WindowTestScene::kClear), 0.99f * area);
    const int ink = p.CountDifferent(kingBox, WindowTestScene::kClear);
    EXPECT_GT(ink, 0.15f * area);
    EXPECT_LT(ink, 0.85f * area);

    // The button: its colour inside, rounded corners showing the background, dark text.
    const Rect button = s.buttonImage->rectTransform()->ScreenRect();
    EXPECT_TRUE(ColorNear(p.At({button.x + 20, button.Center().y}), WindowTestScene::kButton));
    EXPECT_TRUE(ColorNear(p.At({button.x + 2, button.y + 2}), WindowTestScene::kClear));
    EXPECT_TRUE(
        ColorNear(p.At({button.Right() - 2, button.Bottom() - 2}), WindowTestScene::kClear));
    const Rect textLine = s.label->Lines().at(0).rect;
    EXPECT_GT(p.CountDifferent(textLine, WindowTestScene::kButton), 200);

    const std::string path =
        (std::filesystem::temp_directory_path() / "kingsway_window_test.png").string();
    std::string error;
    ASSERT_TRUE(game.SaveScreenshot(path, error)) << error;
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, p.width);
    EXPECT_EQ(png->h, p.height);
    SDL_FreeSurface(png);
    std::filesystem::remove(path);
}

TEST_F(SdlGameTest, TextLayoutUsesTheFontThatDrawsIt) {
    Open();
    ASSERT_NE(TextMeasurer::Instance, nullptr);
    const TextMeasurer& m = TextMeasurer::Current();
    EXPECT_GT(m.Width("WWWW", 20, false), 2.0f * m.Width("iiii", 20, false));
    EXPECT_GT(m.Width("Kingsway", 20, true), m.Width("Kingsway", 20, false));
    EXPECT_NEAR(m.Width("Kingsway", 40, false), 2.0f * m.Width("Kingsway", 20, false), 1e-3f);

    WindowTestScene s;
    s.buttonImage->cornerRadius = 0;
    s.label->alignment = TextAnchor::MiddleLeft;
    s.label->SetText("Kingsway");
    s.label->wrap = false;
    RunFrames(s.scene, 1);
    const Pixels p = Read();
    const Rect line = s.label->Lines().at(0).rect;
    const Rect button = s.buttonImage->rectTransform()->ScreenRect();
    // The drawn ink spans the measured line (side bearings make it a little narrower).
    int left = p.width, right = -1;
    for (int y = static_cast<int>(line.y); y < static_cast<int>(line.Bottom()); ++y)
        for (int x = static_cast<int>(button.x) + 1; x < static_cast<int>(button.Right()) - 1; ++x)
            if (!Pixels::Near(p.At({float(x), float(y)}), WindowTestScene::kButton, 0.2f)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_NEAR(left, line.x, 6.0f);
    EXPECT_NEAR(right, line.Right(), 6.0f);
}

TEST_F(SdlGameTest, PortraitWindowLaysOutWithThePortraitReference) {
    Open(400, 700);
    WindowTestScene s;
    RunFrames(s.scene, 1);
    const Vec2 size = game.DrawableSize();
    EXPECT_LT(size.x, size.y);
    EXPECT_EQ(s.scene.ScreenSize(), size);
    EXPECT_EQ(s.canvasObject->GetComponent<Canvas>()->ActiveReferenceResolution(),
              Vec2(1080, 1920));
    const Pixels p = Read();
    const Rect button = s.buttonImage->rectTransform()->ScreenRect();
    EXPECT_TRUE(ColorNear(p.At({button.x + 6, button.Center().y}), WindowTestScene::kButton));
    EXPECT_TRUE(ColorNear(p.At(OnScreen(s, {-1, 0, 0})), WindowTestScene::kGreen));
}

TEST_F(SdlGameTest, MouseTouchAndKeysReachTheScene) {
    Open();
    WindowTestScene s;
    int clicks = 0;
    auto sub = s.button->OnClick.Subscribe([&] { ++clicks; });
    RunFrames(s.scene, 1);

    const Vec2 c = s.buttonImage->rectTransform()->ScreenRect().Center();
    const float perPoint = game.PixelsPerPoint();
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(c.x / perPoint);
    e.button.y = static_cast<int>(c.y / perPoint);
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&e);
    RunFrames(s.scene, 2);
    EXPECT_EQ(clicks, 1);

    SDL_Event t{};
    t.type = SDL_FINGERDOWN;
    t.tfinger.fingerId = 7;
    t.tfinger.x = c.x / game.DrawableSize().x;
    t.tfinger.y = c.y / game.DrawableSize().y;
    SDL_PushEvent(&t);
    SDL_Event second = t;  // a second finger turns the touch into a gesture: no tap
    second.tfinger.fingerId = 8;
    second.tfinger.x = 0.9f;
    SDL_PushEvent(&second);
    SDL_Event up = t;
    up.type = SDL_FINGERUP;
    SDL_PushEvent(&up);
    second.type = SDL_FINGERUP;
    SDL_PushEvent(&second);
    RunFrames(s.scene, 2);
    EXPECT_EQ(clicks, 1);

    SDL_PushEvent(&t);  // one finger alone taps
    SDL_PushEvent(&up);
    RunFrames(s.scene, 2);
    EXPECT_EQ(clicks, 2);

    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_r;
    SDL_PushEvent(&k);
    bool seen = false;
    int frame = 0;
    game.Run(s.scene, [&](float) {
        if (frame == 1) seen = s.scene.GetInput().GetKey(Key::R);
        return frame++ < 2;
    });
    EXPECT_TRUE(seen);
}

TEST_F(SdlGameTest, IdleLoopSleepsAndDoesNotRedraw) {
    ASSERT_NO_FATAL_FAILURE(Open(1280, 720, 1.0));
    WindowTestScene s;
    EXPECT_EQ(game.Run(s.scene), 0);
    const SdlGame::Stats stats = game.GetStats();
    // The first frame draws, the next one sees nothing new; then the loop sleeps.
    EXPECT_EQ(stats.drawn, 1u);
    EXPECT_LE(stats.frames, 4u);
    EXPECT_GE(stats.waits, 1u);
}

// A square turned on its centre, so every edge crosses pixels part way.
void Turn(SpriteRenderer& sprite) {
    sprite.gameObject().SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
}

// The band left of a turned square's centre (nothing else there), where its edges meet the
// background: every row of it crosses one.
Rect EdgeBand(Vec2 centre) {
    return {centre.x - 110.0f, centre.y - 30.0f, 90.0f, 60.0f};
}

TEST_F(SdlGameTest, SceneAtRestEndsOnASmoothEdgedFrameThenSleeps) {
    ASSERT_NO_FATAL_FAILURE(Open(1280, 720, 1.0));
    WindowTestScene s;
    Turn(*s.red);
    // Frames back to back never rest: this one is as every moving frame is drawn.
    RunFrames(s.scene, 2);
    const Pixels moving = Read();
    const SdlGame::Stats before = game.GetStats();
    EXPECT_EQ(game.Run(s.scene), 0);
    const SdlGame::Stats stats = game.GetStats();
    // Nothing new to draw, then refined at most once (not at all where every frame is
    // multisampled), and the loop slept.
    EXPECT_EQ(stats.drawn, before.drawn);
    EXPECT_LE(stats.refined, 1u);
    EXPECT_LE(stats.frames - before.frames, 4u);
    EXPECT_GE(stats.waits, 1u);
    const Pixels p = Read();
    const Rect edge = EdgeBand(OnScreen(s, {-3, 0, 0}));
    EXPECT_GE(p.CountBetween(edge, WindowTestScene::kRed, WindowTestScene::kClear), 20);
    // Smoothing moves nothing: away from the edges the frame is as it was, all the way up.
    ASSERT_EQ(moving.rgb.size(), p.rgb.size());
    int changed = 0;
    for (size_t i = 0; i < p.rgb.size(); i += 3)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(p.rgb[i + c] - moving.rgb[i + c]) > 64) {
                ++changed;
                break;
            }
    EXPECT_LT(changed, p.width * p.height / 100);

    // The window shows what is read back.
    const std::string window = CurrentGlXWindow();
    ASSERT_FALSE(window.empty());
    std::vector<uint8_t> shown;
    int w = 0, h = 0;
    ASSERT_TRUE(GrabXWindow(window, shown, w, h));
    ASSERT_EQ(w, p.width);
    ASSERT_EQ(h, p.height);
    int differ = 0;
    for (int y = static_cast<int>(edge.y); y < static_cast<int>(edge.Bottom()); ++y)
        for (int x = static_cast<int>(edge.x); x < static_cast<int>(edge.Right()); ++x)
            for (int c = 0; c < 3; ++c) {
                const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) +
                                  static_cast<size_t>(x)) * 3 + static_cast<size_t>(c);
                if (std::abs(shown[i] - p.rgb[i]) > 2) ++differ;
            }
    EXPECT_EQ(differ, 0);
}

TEST_F(SdlGameTest, AChangeAfterRestRedrawsAndTheNextRestRefinesAgain) {
    ASSERT_NO_FATAL_FAILURE(Open(1280, 720, 2.0));
    WindowTestScene s;
    Turn(*s.red);
    SceneObject& red = s.red->gameObject();
    s.scene.Tweens().DelayedCall(&red, 1.0f, [&] {
        s.scene.Tweens().MoveLocal(red, {-3, 2.5f, 0}, 0.25f);
    });
    EXPECT_EQ(game.Run(s.scene), 0);
    const SdlGame::Stats stats = game.GetStats();
    EXPECT_EQ(red.LocalPosition(), Vec3(-3, 2.5f, 0));
    // The move redraws only around the square, over the refined frame.
    EXPECT_GE(stats.drawn, 3u);
    EXPECT_GE(stats.partial, stats.drawn - 2);
    EXPECT_LE(stats.refined, 2u);
    EXPECT_LE(stats.frames, 50u);
    const Pixels p = Read();
    EXPECT_GE(p.CountBetween(EdgeBand(OnScreen(s, {-3, 2.5f, 0})), WindowTestScene::kRed,
                             WindowTestScene::kClear),
              20);
    // Where it stood: background only, no smooth edge left behind.
    EXPECT_EQ(p.CountDifferent(Around(OnScreen(s, {-3, 0, 0}), 60.0f), WindowTestScene::kClear),
              0);
}

TEST_F(SdlGameTest, PendingTweenWakesTheIdleLoopOnTime) {
    ASSERT_NO_FATAL_FAILURE(Open(1280, 720, 1.5));
    WindowTestScene s;
    SceneObject& red = s.red->gameObject();
    double firedAt = -1.0;
    s.scene.Tweens().DelayedCall(&red, 0.5f, [&] {
        firedAt = s.scene.Time();
        s.scene.Tweens().MoveLocal(red, {-3, 2, 0}, 0.25f);
    });
    EXPECT_EQ(game.Run(s.scene), 0);
    const SdlGame::Stats stats = game.GetStats();
    // Never early, and woken while the run lasts: the idle wait counted as game time. How
    // late a loaded machine wakes is not this test's business, so the bound is loose.
    EXPECT_GE(firedAt, 0.5 - 1.0 / 60);
    EXPECT_LE(firedAt, 0.95);
    EXPECT_EQ(red.LocalPosition(), Vec3(-3, 2, 0));
    // About 15 frames of movement at 60 a second (fewer on a slow machine), not a second
    // of busy frames.
    EXPECT_GE(stats.drawn, 3u);
    EXPECT_LE(stats.frames, 45u) << stats.drawn << " drawn";
    EXPECT_GE(stats.catchUps, 1u);
    // A sprite sliding over a still picture redraws only around itself.
    EXPECT_GE(stats.partial, stats.drawn - 2);
    const Pixels p = Read();
    EXPECT_TRUE(ColorNear(p.At(OnScreen(s, {-3, 2, 0})), WindowTestScene::kRed));
    EXPECT_TRUE(ColorNear(p.At(OnScreen(s, {-3, 0, 0})), WindowTestScene::kClear));
}

// What a tween's end changes often shows only through an update in the next frame (input
// handed back, so a button stops being greyed). The loop must run that frame before it
// sleeps, even though the frame in which the tween ended drew nothing new.
TEST_F(SdlGameTest, WhatATweenEndsShowsWithoutInput) {
    ASSERT_NO_FATAL_FAILURE(Open(1280, 720, 1.2));
    WindowTestScene s;
    struct Follow : Behaviour {
        bool* on = nullptr;
        SpriteRenderer* sprite = nullptr;
        void Update() override {
            if (*on) sprite->color = WindowTestScene::kGreen;
        }
    };
    bool on = false;
    auto* follow = s.scene.CreateObject("follow").AddComponent<Follow>();
    follow->on = &on;
    follow->sprite = s.red;
    // A tween whose last steps change nothing on screen (a slide's last sub-pixel steps).
    float value = 0.0f;
    s.scene.Tweens().Value(nullptr, 0.0f, 1.0f, 0.3f, [&](float v) { value = v; }).OnComplete([&] {
        on = true;
    });
    EXPECT_EQ(game.Run(s.scene), 0);
    EXPECT_TRUE(ColorNear(Read().At(OnScreen(s, {-3, 0, 0})), WindowTestScene::kGreen));
    EXPECT_EQ(value, 1.0f);
    EXPECT_LE(game.GetStats().frames, 40u) << "it should sleep once the tween is over";
}

TEST_F(SdlGameTest, ScrollViewClipsAndCanvasGroupFades) {
    Open();
    WindowTestScene s;
    s.button->gameObject().SetActive(false);
    SceneObject& view = WindowTestScene::Box(*s.canvasObject, "view", {100, 100, 300, 200});
    view.AddComponent<ScrollView>();
    SceneObject& inside = WindowTestScene::Box(view, "inside", {0, 0, 300, 600});
    inside.AddComponent<Image>()->color = WindowTestScene::kGreen;
    SceneObject& faded = WindowTestScene::Box(*s.canvasObject, "faded", {600, 100, 200, 200});
    faded.AddComponent<Image>()->color = ColorRGBA::White();
    faded.AddComponent<CanvasGroup>()->alpha = 0.5f;
    RunFrames(s.scene, 1);
    const Pixels p = Read();

    const Rect clip = view.GetComponent<RectTransform>()->ScreenRect();
    EXPECT_TRUE(ColorNear(p.At({clip.Center().x, clip.Bottom() - 3}), WindowTestScene::kGreen));
    EXPECT_TRUE(ColorNear(p.At({clip.Center().x, clip.Bottom() + 3}), WindowTestScene::kClear));
    const Vec2 f = faded.GetComponent<RectTransform>()->ScreenRect().Center();
    EXPECT_TRUE(
        ColorNear(p.At(f), ColorRGBA::Lerp(WindowTestScene::kClear, ColorRGBA::White(), 0.5f)));
}

// A full-screen backdrop (a fading panel) is drawn as a clear colour where it can be: what
// lies under a see-through one still shows through it, and an opaque one hides all of it.
TEST_F(SdlGameTest, FullScreenBackdropsBlendLikeAnyQuad) {
    Open();
    WindowTestScene s;
    s.button->gameObject().SetActive(false);
    SceneObject& backdrop = WindowTestScene::Box(*s.canvasObject, "backdrop", {0, 0, 10, 10});
    backdrop.GetComponent<RectTransform>()->Stretch();
    auto* image = backdrop.AddComponent<Image>();
    image->color = {1.0f, 1.0f, 1.0f, 0.5f};
    RunFrames(s.scene, 1);
    Pixels p = Read();
    EXPECT_TRUE(ColorNear(p.At({640, 650}),
                          ColorRGBA::Lerp(WindowTestScene::kClear, ColorRGBA::White(), 0.5f)));
    EXPECT_TRUE(ColorNear(p.At(OnScreen(s, {-3, 0, 0})),
                          ColorRGBA::Lerp(WindowTestScene::kRed, ColorRGBA::White(), 0.5f)));

    image->color = WindowTestScene::kGreen;
    RunFrames(s.scene, 1);
    p = Read();
    EXPECT_TRUE(ColorNear(p.At({640, 650}), WindowTestScene::kGreen));
    EXPECT_TRUE(ColorNear(p.At(OnScreen(s, {-3, 0, 0})), WindowTestScene::kGreen));
}

TEST_F(SdlGameTest, DrawsLitMeshesWithEmissionLinesAndGlows) {
    Open();
    WindowTestScene s;
    s.canvasObject->SetActive(false);
    SceneObject& cube = s.scene.CreateObject("cube");
    cube.SetLocalPosition({0, 2.5f, 0});
    auto* mesh = cube.AddComponent<MeshRenderer>();
    Material& m = mesh->GetMaterial();
    m.color = {0.2f, 0.4f, 0.6f, 1.0f};
    m.emissionColor = {0.3f, 0.0f, 0.0f, 1.0f};
    auto* lines = s.scene.CreateObject("grid").AddComponent<LineSet>();
    lines->width = 3;
    lines->Add({-6, -3, -1}, {6, -3, -1}, ColorRGBA::White());
    SceneObject& sparkle = s.scene.CreateObject("glow");
    sparkle.SetLocalPosition({0, -1.5f, 0});
    auto* glow = sparkle.AddComponent<ParticleEmitter>();
    glow->color = {1, 1, 0.5f, 1};
    glow->size = 0.4f;
    RunFrames(s.scene, 1);
    Pixels p = Read();
    // The face towards the camera shows its colour exactly, plus the emission.
    EXPECT_TRUE(ColorNear(p.At(OnScreen(s, {0, 2.5f, 0})), {0.5f, 0.4f, 0.6f}));
    EXPECT_TRUE(ColorNear(p.At(OnScreen(s, {5, -3, -1})), ColorRGBA::White()));
    const ColorRGBA centre = p.At(OnScreen(s, {0, -1.5f, 0}));
    EXPECT_GT(centre.r, WindowTestScene::kClear.r + 0.3f);
    EXPECT_TRUE(ColorNear(p.At(OnScreen(s, {0, -0.7f, 0})), WindowTestScene::kClear));

    // In perspective the cube still sits where the camera projects it.
    s.camera->orthographic = false;
    RunFrames(s.scene, 1);
    p = Read();
    EXPECT_FALSE(ColorNear(p.At(OnScreen(s, {0, 2.5f, 0})), WindowTestScene::kClear, 0.1f));
}

// The shadow map holds while only the view turns (the frame draws its meshes near to far,
// an order that changes as the view turns), and is drawn again once a caster moves. A
// mirrored model still shows its outside: its back faces are the ones left out.
TEST_F(SdlGameTest, TurningTheViewKeepsTheShadowMapAndAMirroredModelShowsItsOutside) {
    Open();
    WindowTestScene s;
    s.canvasObject->SetActive(false);
    s.camera->orthographic = false;
    std::vector<SceneObject*> pawns;
    for (float x : {-1.5f, 1.5f}) {
        SceneObject& pawn = s.scene.CreateObject("pawn");
        pawn.SetLocalPosition({x, -1.0f, 0});
        pawn.SetLocalScale({x < 0 ? -3.0f : 3.0f, 3.0f, 3.0f});
        auto* mesh = pawn.AddComponent<MeshRenderer>();
        mesh->mesh = "pawn";
        mesh->GetMaterial().color = {0.8f, 0.3f, 0.2f, 1.0f};
        mesh->GetMaterial().SetFloat("_CastShadow", 1.0f);
        pawns.push_back(&pawn);
    }
    RunFrames(s.scene, 1);
    const Pixels p = Read();
    const ColorRGBA left = p.At(OnScreen(s, {-1.5f, 0.2f, 0})),
                    right = p.At(OnScreen(s, {1.5f, 0.2f, 0}));
    EXPECT_FALSE(ColorNear(left, WindowTestScene::kClear, 0.1f));
    EXPECT_TRUE(ColorNear(left, right, 0.08f));

    const uint64_t drawn = game.GetStats().shadowRedraws;
    int frame = 0;
    SceneObject& camera = s.camera->gameObject();
    game.Run(s.scene, [&](float) {
        const float a = 0.02f * static_cast<float>(++frame);
        camera.SetLocalPosition({10.0f * std::sin(a), 0.0f, -10.0f * std::cos(a)});
        camera.SetLocalEulerAngles({0.0f, -a * 57.29578f, 0.0f});
        return frame < 12;
    });
    EXPECT_EQ(game.GetStats().shadowRedraws, drawn);
    pawns[1]->SetLocalPosition({1.0f, -1.0f, 0});
    RunFrames(s.scene, 1);
    EXPECT_GT(game.GetStats().shadowRedraws, drawn);
}

// A piece that glides casts its shadow from a map of its own, shifted as it moves, so no
// shadow map is drawn while it does; the shadow lands where a freshly drawn map puts it.
TEST_F(SdlGameTest, AGlidingPieceCastsTheShadowAFreshMapGives) {
    Open();
    WindowTestScene s;
    s.canvasObject->SetActive(false);
    s.camera->orthographic = false;
    s.camera->gameObject().SetLocalPosition({0.0f, 6.0f, -6.0f});
    s.camera->gameObject().SetLocalEulerAngles({45.0f, 0.0f, 0.0f});
    SceneObject& floor = s.scene.CreateObject("floor");
    floor.SetLocalScale({12.0f, 0.2f, 12.0f});
    floor.SetLocalPosition({0.0f, -0.1f, 0.0f});
    floor.AddComponent<MeshRenderer>()->GetMaterial().color = {0.9f, 0.9f, 0.85f, 1.0f};
    // Corner posts hold the light's box still, as a board's tiles do.
    for (float x : {-5.0f, 5.0f})
        for (float z : {-5.0f, 5.0f}) {
            SceneObject& post = s.scene.CreateObject("post");
            post.SetLocalPosition({x, 0.1f, z});
            post.SetLocalScale({0.2f, 0.2f, 0.2f});
            post.AddComponent<MeshRenderer>();
        }
    std::vector<SceneObject*> pawns;
    for (float x : {-2.0f, 2.0f}) {
        SceneObject& pawn = s.scene.CreateObject("pawn");
        pawn.SetLocalPosition({x, 0.0f, 0.0f});
        pawn.SetLocalScale({2.5f, 2.5f, 2.5f});
        auto* mesh = pawn.AddComponent<MeshRenderer>();
        mesh->mesh = "pawn";
        mesh->GetMaterial().SetFloat("_CastShadow", 1.0f);
        pawns.push_back(&pawn);
    }
    RunFrames(s.scene, 2);
    const uint64_t before = game.GetStats().shadowRedraws;
    int step = 0;
    game.Run(s.scene, [&](float) {
        if (step == 15) return false;  // the frame of the last step is drawn
        pawns[0]->SetLocalPosition({-2.0f + 0.1f * static_cast<float>(++step), 0.0f, 0.5f});
        return true;
    });
    // Two maps drawn as it set off (the main one without it, its own), none after.
    EXPECT_LE(game.GetStats().shadowRedraws, before + 2);
    const Pixels gliding = Read();

    // Turning the other piece draws the main map again with every piece in it, and a shade
    // of change in the sky redraws every pixel.
    pawns[1]->SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
    RunFrames(s.scene, 1);
    pawns[1]->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    s.camera->clearColor.b += 0.004f;
    RunFrames(s.scene, 1);
    const Pixels fresh = Read();
    int differ = 0, shaded = 0;
    const ColorRGBA lit = fresh.At(OnScreen(s, {4.5f, 0.0f, -4.5f}));
    for (int y = 0; y < fresh.height; y += 2)
        for (int x = 0; x < fresh.width; x += 2) {
            const Vec2 p{static_cast<float>(x), static_cast<float>(y)};
            if (!Pixels::Near(fresh.At(p), gliding.At(p), 0.04f)) ++differ;
            if (fresh.At(p).r < lit.r - 0.2f) ++shaded;
        }
    // The shadows are there to compare; they differ only along their edges, where the
    // shifted map is sampled between the texels a fresh one would be drawn on.
    EXPECT_GT(shaded, 200);
    // (A shadow left where the piece set off differs in over a thousand.)
    EXPECT_LT(differ, 300);
}

// The lit pass starts with the first perspective frame that has meshes: frames before it
// (the intro, the menus) draw no shadow map, and the meshes after them are lit and cast
// shadows as they would from the first frame.
TEST_F(SdlGameTest, MeshesAfterFramesWithoutThemAreLitAndCastShadows) {
    Open();
    WindowTestScene s;
    s.canvasObject->SetActive(false);
    s.camera->orthographic = false;
    RunFrames(s.scene, 2);
    EXPECT_EQ(game.GetStats().shadowRedraws, 0u);

    SceneObject& pawn = s.scene.CreateObject("pawn");
    pawn.SetLocalPosition({0, -1.0f, 0});
    pawn.SetLocalScale({3.0f, 3.0f, 3.0f});
    auto* mesh = pawn.AddComponent<MeshRenderer>();
    mesh->mesh = "pawn";
    mesh->GetMaterial().color = {0.8f, 0.3f, 0.2f, 1.0f};
    mesh->GetMaterial().SetFloat("_CastShadow", 1.0f);
    RunFrames(s.scene, 1);
    EXPECT_EQ(game.GetStats().shadowRedraws, 1u);
    EXPECT_FALSE(ColorNear(Read().At(OnScreen(s, {0, 0.2f, 0})), WindowTestScene::kClear, 0.1f));
}

// A frame whose glyphs need more room than the glyph texture starts with: the texture
// grows and every glyph is drawn, those laid out last too.
TEST_F(SdlGameTest, GlyphsBeyondTheFirstAtlasAreDrawnOnceItGrows) {
    Open();
    WindowTestScene s;
    s.button->gameObject().SetActive(false);
    // Large letters and digits: plain ones below the screen, laid out first, then bold ones
    // from the top of the screen down.
    Label* labels[2] = {};
    for (bool bold : {false, true}) {
        SceneObject& o = WindowTestScene::Box(*s.canvasObject, "letters",
                                              {0.0f, bold ? 0.0f : 2000.0f, 1280.0f, 100.0f});
        labels[bold] = o.AddComponent<Label>();
        labels[bold]->SetText("ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789");
        labels[bold]->fontSize = 300.0f;
        labels[bold]->bold = bold;
    }
    RunFrames(s.scene, 2);
    const Pixels p = Read();
    const Rect firstLine = labels[1]->Lines().at(0).rect;
    EXPECT_GT(p.CountDifferent(firstLine, WindowTestScene::kClear),
              firstLine.width * firstLine.height * 0.1f);
}

// The icon is drawn once the first frame is up, not on the way to it: it still comes.
TEST_F(SdlGameTest, TheWindowGetsItsIconWithTheFirstFrame) {
    Open();
    WindowTestScene s;
    RunFrames(s.scene, 1);
    EXPECT_GT(XWindowIconPixels(SDL_GL_GetCurrentWindow()), 0);
}

TEST_F(SdlGameTest, ScreenshotThatCannotBeWrittenFailsTheRun) {
    SdlGameOptions options;
    options.assetsDir = KINGSWAY_SOURCE_DIR "/assets";
    options.frames = 2;
    options.screenshotPath = "/nonexistent-folder/shot.png";
    std::string error;
    ASSERT_TRUE(game.Open(options, error)) << error;
    WindowTestScene s;
    EXPECT_EQ(game.Run(s.scene), 1);
}

TEST_F(SdlGameTest, MissingFontIsReportedByOpen) {
    SdlGameOptions options;
    options.assetsDir = "/nonexistent-assets";
    std::string error;
    EXPECT_FALSE(game.Open(options, error));
    EXPECT_NE(error.find("DejaVuSans.ttf"), std::string::npos) << error;
    EXPECT_EQ(TextMeasurer::Instance, nullptr);
}

}  // namespace
