#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Scene.h"
#include "platform/sdl/SdlGame.h"
#include "platform/sdl/WindowPlacement.h"

namespace {

struct PlaceCase {
    const char* name;
    int width, height;
    WindowRect usable;
    WindowRect expected;
    WindowFrame frame = {};
};

class PlaceWindowCases : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceWindowCases, FitsInsideTheUsableArea) {
    const PlaceCase& c = GetParam();
    const WindowRect r = PlaceWindow(c.width, c.height, c.usable, c.frame);
    EXPECT_EQ(r.x, c.expected.x);
    EXPECT_EQ(r.y, c.expected.y);
    EXPECT_EQ(r.width, c.expected.width);
    EXPECT_EQ(r.height, c.expected.height);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PlaceWindowCases,
    ::testing::Values(
        // A phone-like portrait on a 720-high screen: scaled to its height, aspect kept.
        PlaceCase{"TallOnWide", 540, 960, {0, 0, 1280, 720}, {437, 0, 405, 720}},
        // Too wide and too tall: the tighter side decides.
        PlaceCase{"BothSides", 3000, 1000, {0, 0, 1500, 900}, {0, 200, 1500, 500}},
        // A panel at the top: the window starts below it.
        PlaceCase{"BelowAPanel", 1280, 720, {0, 32, 1280, 688}, {28, 32, 1223, 688}},
        // A second display to the right of the first.
        PlaceCase{"OffsetDisplay", 800, 600, {1920, 0, 1280, 1024}, {2160, 212, 800, 600}},
        // Fits: kept as asked, centred.
        PlaceCase{"Fits", 800, 600, {0, 0, 1920, 1080}, {560, 240, 800, 600}},
        // A window manager's title bar and borders count: the frame fits the screen too.
        PlaceCase{"Framed", 4000, 3000, {0, 0, 1280, 720}, {175, 21, 930, 698}, {21, 1, 1, 1}},
        PlaceCase{"FramedFits", 800, 600, {0, 0, 1920, 1080}, {560, 250, 800, 600}, {20, 0, 0, 0}},
        // The platform could not say: kept as asked.
        PlaceCase{"UnknownArea", 800, 600, {0, 0, 0, 0}, {-400, -300, 800, 600}}),
    [](const auto& info) { return std::string(info.param.name); });

// The real window on the test display (1280 x 720): a 540 x 960 request opens inside it.
TEST(WindowPlacement, ATallWindowOpensInsideTheScreen) {
    SdlGame game;
    SdlGameOptions options;
    options.assetsDir = std::string(KINGSWAY_SOURCE_DIR) + "/assets";
    options.width = 540;
    options.height = 960;
    std::string error;
    ASSERT_TRUE(game.Open(options, error)) << error;
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    SDL_Rect usable;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_GE(x, usable.x);
    EXPECT_GE(y, usable.y);
    EXPECT_LE(x + w, usable.x + usable.w);
    EXPECT_LE(y + h, usable.y + usable.h);
    EXPECT_NEAR(static_cast<double>(w) / h, 540.0 / 960.0, 0.01);
}

// Under a window manager (its own test run): a window asked for larger than the screen
// opens with its title bar and borders inside the screen too.
TEST(WindowFrame, AWindowTooLargeForTheScreenFitsWithItsFrame) {
    SdlGame game;
    SdlGameOptions options;
    options.assetsDir = std::string(KINGSWAY_SOURCE_DIR) + "/assets";
    options.width = 4000;
    options.height = 3000;
    std::string error;
    ASSERT_TRUE(game.Open(options, error)) << error;
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    // The manager frames the window as it maps it: a few frames of the game's own loop.
    Scene scene;
    int frames = 0;
    game.Run(scene, [&frames](float) {
        SDL_Delay(20);
        return ++frames < 25;
    });
    int top = 0, left = 0, bottom = 0, right = 0;
    ASSERT_EQ(SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right), 0)
        << "no window manager frames the window: " << SDL_GetError();
    ASSERT_GT(top, 0) << "a title bar";
    SDL_Rect usable;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_GE(y - top, usable.y);
    EXPECT_GE(x - left, usable.x);
    EXPECT_LE(y + h + bottom, usable.y + usable.h) << "the bottom " << y + h + bottom - usable.y - usable.h
                                                   << " px off the screen";
    EXPECT_LE(x + w + right, usable.x + usable.w);
    EXPECT_NEAR(static_cast<double>(w) / h, 4000.0 / 3000.0, 0.01);
}

}  // namespace
