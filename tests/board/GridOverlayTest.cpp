/*
 * Exercises the overlay at two levels. GridLines and BuildLines are asked directly for line
 * geometry, while other tests let the scene run a frame and then read the LineSet found on the
 * same object. The grid's public fields are the whole input: sizes, start offsets, steps, colours
 * and the two show flags. Changes to them reach the LineSet with the next frame.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "board/GridOverlay.h"
#include "engine/render/LineSet.h"
#include "engine/render/Material.h"
#include "engine/scene/Scene.h"

namespace {

class GridOverlayTest : public ::testing::Test {
protected:
    // The scene's object holds the component, so this plain pointer is good for as long as the
    // scene lives.
    GridOverlayTest() { grid = scene.CreateObject("Camera").AddComponent<GridOverlay>(); }
    Scene scene;
    GridOverlay* grid = nullptr;
};

// Direction counts: a line stored from end to start is not found.
bool Has(const std::vector<LineSet::Line>& lines, Vec3 from, Vec3 to) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const LineSet::Line& l) { return l.from == from && l.to == to; });
}

TEST_F(GridOverlayTest, DefaultsDrawNothing) {
    EXPECT_TRUE(grid->BuildLines().empty());  // largeStep 0
    scene.Advance(1.0 / 60.0);
    ASSERT_NE(grid->gameObject().GetComponent<LineSet>(), nullptr);
    EXPECT_TRUE(grid->gameObject().GetComponent<LineSet>()->lines.empty());
}

TEST_F(GridOverlayTest, NonPositiveStepsDrawNothing) {
    grid->gridSizeX = grid->gridSizeY = grid->gridSizeZ = 4;
    // NaN needs its own case because it compares false with everything, so a plain "step <= 0"
    // test would let it through.
    for (float step : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_TRUE(grid->GridLines(step, grid->mainColor).empty()) << step;
}

TEST_F(GridOverlayTest, FlatGridHasLinesAlongXAndZ) {
    grid->gridSizeX = 2;
    grid->gridSizeY = 0;
    grid->gridSizeZ = 1;
    grid->startX = 10.0f;
    grid->startZ = -5.0f;
    auto lines = grid->GridLines(1.0f, grid->mainColor);
    // y = 0 only: 2 lines along x (z = 0, 1), 3 along z (x = 0, 1, 2); then 2 * 3 vertical
    // lines of zero height.
    EXPECT_EQ(lines.size(), 2u + 3u + 6u);
    // The start offsets shift both ends: x runs from 10 to 10 + 2, z from -5 to -5 + 1.
    EXPECT_TRUE(Has(lines, {10, 0, -5}, {12, 0, -5}));
    EXPECT_TRUE(Has(lines, {10, 0, -4}, {12, 0, -4}));
    EXPECT_TRUE(Has(lines, {11, 0, -5}, {11, 0, -4}));
    // With no height, a vertical line starts and ends at the same point but is still listed.
    EXPECT_TRUE(Has(lines, {12, 0, -4}, {12, 0, -4}));
}

TEST_F(GridOverlayTest, StepsThatDoNotDivideTheSizeStopBeforeIt) {
    grid->gridSizeX = 3;
    grid->gridSizeY = 3;
    grid->gridSizeZ = 3;
    // 0, 2: two values on each axis.
    auto lines = grid->GridLines(2.0f, grid->mainColor);
    // Each of the 2 heights has 2 lines along x and 2 along z, which makes 8; the 2 * 2 verticals
    // bring it to 12.
    EXPECT_EQ(lines.size(), 2u * (2u + 2u) + 2u * 2u);
    // 0, 0.1, ..., 3.0: the last line stays though 30 * 0.1f is not exactly 3.
    EXPECT_EQ(grid->GridLines(0.1f, grid->mainColor).size(), 31u * 62u + 31u * 31u);
}

TEST_F(GridOverlayTest, SubGridGoesUnderTheMainGrid) {
    grid->gridSizeX = 2;
    grid->gridSizeZ = 2;
    grid->showSub = true;
    grid->smallStep = 1.0f;
    grid->largeStep = 2.0f;
    scene.Advance(1.0 / 60.0);
    const auto& lines = grid->gameObject().GetComponent<LineSet>()->lines;
    ASSERT_FALSE(lines.empty());
    // List order is what puts the sub grid underneath: its lines come first, the main ones after
    // them.
    EXPECT_EQ(lines.front().color, grid->subColor);
    EXPECT_EQ(lines.back().color, grid->mainColor);
    const auto mainCount = std::count_if(lines.begin(), lines.end(), [&](const LineSet::Line& l) {
        return l.color == grid->mainColor;
    });
    // Counting by colour works because the two grids have different colours.
    EXPECT_EQ(static_cast<size_t>(mainCount), grid->GridLines(2.0f, grid->mainColor).size());

    ASSERT_TRUE(grid->lineMaterial);
    EXPECT_EQ(grid->lineMaterial->GetInt("_SrcBlend"), 5);
    EXPECT_EQ(grid->lineMaterial->GetInt("_DstBlend"), 10);
    EXPECT_EQ(grid->lineMaterial->GetInt("_ZWrite"), 0);
    EXPECT_EQ(grid->lineMaterial->GetInt("_Cull"), 0);

    grid->showMain = false;
    scene.Advance(1.0 / 60.0);
    EXPECT_EQ(grid->gameObject().GetComponent<LineSet>()->lines.back().color, grid->subColor);
}

TEST_F(GridOverlayTest, AHugeGridIsRefusedRatherThanStallingTheFrame) {
    grid->gridSizeX = grid->gridSizeY = grid->gridSizeZ = 1000;
    // A step of 0.01 over 1000 gives about 100,000 values per axis, hence some 30 billion lines.
    // The answer is an empty list, not a shortened one.
    EXPECT_TRUE(grid->GridLines(0.01f, grid->mainColor).empty());
}

}  // namespace
