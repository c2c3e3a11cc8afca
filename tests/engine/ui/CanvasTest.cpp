/*
 * Checks how a canvas chooses its reference resolution from the screen shape and derives its scale
 * from that. One canvas serves all cases of a test, and its results are read straight after the
 * screen size changes, without running a frame.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

namespace {

TEST(CanvasTest, ScaleFactorFollowsTheScreenShapeAndTheMatchSetting) {
    struct Case {
        Vec2 screen;
        float match;
        Vec2 reference;  // the one expected to apply
        float scale;
    };
    const Vec2 portrait{1080, 1920}, landscape{1920, 1080};
    // Match 0 takes the width ratio, 1 the height ratio and 0.5 their geometric mean. For 1080 by
    // 2160 the ratios are 1 and 1.125, so the scale is sqrt(1.125) = 1.0607, where a plain average
    // would give 1.0625.
    const Case cases[] = {
        {{1080, 1920}, 0.5f, portrait, 1.0f},
        {{540, 960}, 0.5f, portrait, 0.5f},
        {{1080, 2340}, 0.0f, portrait, 1.0f},  // a tall phone, width matched
        {{1080, 2340}, 1.0f, portrait, 2340.0f / 1920.0f},
        {{1080, 2160}, 0.5f, portrait, 1.0606602f},  // sqrt(1 * 2160 / 1920)
        {{1920, 1080}, 0.5f, landscape, 1.0f},
        {{1280, 720}, 0.5f, landscape, 2.0f / 3.0f},
        {{2560, 1080}, 0.0f, landscape, 2560.0f / 1920.0f},
    };
    Scene scene;
    auto* canvas = scene.CreateObject("canvas").AddComponent<Canvas>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        scene.SetScreenSize(c.screen);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_EQ(canvas->ActiveReferenceResolution(), c.reference);
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f);
        // The size is in canvas units: a screen 540 pixels wide at scale 0.5 is 1080 units wide.
        EXPECT_NEAR(canvas->Size().x * canvas->ScaleFactor(), c.screen.x, 1e-2f);
    }
}

TEST(CanvasTest, WithoutALandscapeReferenceThePortraitOneAlwaysApplies) {
    Scene scene;
    auto* canvas = scene.CreateObject("canvas").AddComponent<Canvas>();
    canvas->landscapeReferenceResolution = {};
    canvas->matchWidthOrHeight = 0.0f;
    scene.SetScreenSize({1920, 1080});
    EXPECT_EQ(canvas->ActiveReferenceResolution(), (Vec2{1080, 1920}));
    EXPECT_NEAR(canvas->ScaleFactor(), 1920.0f / 1080.0f, 1e-5f);
    scene.SetScreenSize({0, 0});  // a minimised window must not divide by zero
    EXPECT_EQ(canvas->ScaleFactor(), 1.0f);
}

}  // namespace
