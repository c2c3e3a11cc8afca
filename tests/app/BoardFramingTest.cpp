#include <gtest/gtest.h>

#include "app/BoardFraming.h"

namespace {

struct Case {
    const char* name;
    float w, h, floor, aspect, top, bottom;
    float size;  // expected half height of the view
};

// A 720-pixel-tall screen; the board's centre at y = 0.
TEST(BoardFraming, TheViewGrowsOnlyWhenTheBoardWouldNotFit) {
    const float margin = 0.5f;
    const Case cases[] = {
        {"small board: the floor holds", 3, 2, 4.0f, 16.0f / 9.0f, 0, 0, 4.0f},
        {"tall board under the HUD", 4, 7, 4.375f, 16.0f / 9.0f, 108, 120,
         (7 + 1) / (1 - 228.0f / 720) / 2},
        {"wide board in a tall window", 8, 3, 4.0f, 9.0f / 16.0f, 0, 0,
         (8 + 1) / (9.0f / 16.0f) / 2},
        {"bars covering nearly all: at least half the screen stays", 3, 3, 1.0f, 1.0f, 300, 300,
         (3 + 1) / 0.5f / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto f =
            BoardFraming::Frame(c.w, c.h, 0.0f, c.floor, c.aspect, 720.0f, c.top, c.bottom, margin);
        EXPECT_NEAR(f.orthographicSize, c.size, 1e-4);
    }
}

TEST(BoardFraming, TheBoardSitsInTheMiddleOfTheFreeBand) {
    // 100 px covered on top, 200 at the bottom of 800: the band's middle is 50 px above the
    // screen's, so the camera looks 50/400 of a half height below the board's centre.
    const auto f = BoardFraming::Frame(3, 3, 2.0f, 4.0f, 1.0f, 800.0f, 100.0f, 200.0f, 0.0f);
    EXPECT_NEAR(f.cameraY, 2.0f - (50.0f / 400.0f) * f.orthographicSize, 1e-4);
    const auto even = BoardFraming::Frame(3, 3, 2.0f, 4.0f, 1.0f, 800.0f, 100.0f, 100.0f, 0.0f);
    EXPECT_NEAR(even.cameraY, 2.0f, 1e-5);
}

}  // namespace
