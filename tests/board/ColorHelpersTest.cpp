/*
 * Checks the colour helpers from the bottom up: a number becomes hex digits, a channel becomes a
 * scaled and rounded number, and a whole colour becomes "#RRGGBB" text. The colour list and the
 * board palette are then tested on top of that. Both are reached without an object made here, so
 * what one test sets stays set until something replaces it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/BoardColorService.h"
#include "engine/core/ColorExtensions.h"
#include "board/ColorListAttribute.h"
#include "engine/core/Log.h"

namespace {

TEST(ColorExtensionsTest, DecToHexHasAtLeastTwoUpperCaseDigits) {
    // Two digits is a minimum width, not a limit: 5 is padded to "05", while 300 grows to "12C"
    // instead of being cut.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "00"}, {5, "05"}, {10, "0A"}, {255, "FF"}, {300, "12C"}, {4096, "1000"}};
    for (const auto& [value, hex] : cases)
        EXPECT_EQ(ColorExtensions::DecToHex(value), hex) << value;
}

// A tie goes to the even neighbour: 2.5 gives 2 but 3.5 gives 4, and 0.5 * 255 = 127.5 gives 128,
// which is "80". Rounding halves up would turn 2.5 into "03" and fail here.
TEST(ColorExtensionsTest, FloatToHexNormalizedRoundsHalvesToEven) {
    // value * 255 lands exactly on .5 for all but the last three of these.
    const std::vector<std::pair<float, std::string>> cases = {{0.5f, "80"},
                                                              {0.5f / 255.0f, "00"},
                                                              {1.5f / 255.0f, "02"},
                                                              {2.5f / 255.0f, "02"},
                                                              {3.5f / 255.0f, "04"},
                                                              {126.5f / 255.0f, "7E"},
                                                              {254.5f / 255.0f, "FE"},
                                                              {0.0f, "00"},
                                                              {1.0f, "FF"},
                                                              {0.2f, "33"}};
    for (const auto& [value, hex] : cases)
        EXPECT_EQ(ColorExtensions::FloatToHexNormalized(value), hex) << value;
}

TEST(ColorExtensionsTest, ToHexWritesRgbWithoutAlpha) {
    EXPECT_EQ(ColorExtensions::ToHex({1.0f, 0.5f, 0.0f, 1.0f}), "#FF8000");
    EXPECT_EQ(ColorExtensions::ToHex({0.0f, 0.0f, 0.0f, 0.3f}), "#000000");
    EXPECT_EQ(ColorExtensions::ToHex({0.2f, 0.4f, 0.6f, 0.0f}), "#336699");
}

TEST(ColorExtensionsTest, ToneScalesEveryChannelIncludingAlpha) {
    EXPECT_EQ(ColorExtensions::Tone({1, 1, 1, 1}, 0.8f), ColorRGBA(0.8f, 0.8f, 0.8f, 0.8f));
    // Nothing is clamped: blue goes from 1.0 to 2.0, and alpha is scaled like the rest.
    EXPECT_EQ(ColorExtensions::Tone({0.5f, 0.25f, 1.0f, 0.5f}, 2.0f),
              ColorRGBA(1.0f, 0.5f, 2.0f, 1.0f));
}

TEST(ColorExtensionsTest, OutOfRangeChannelsDoNotMisbehave) {
    // NaN reads as zero, 2.0 gives 510 ("1FE"), and a product too big for an int stops at the
    // largest one.
    EXPECT_EQ(ColorExtensions::FloatToHexNormalized(std::numeric_limits<float>::quiet_NaN()), "00");
    EXPECT_EQ(ColorExtensions::FloatToHexNormalized(2.0f), "1FE");
    EXPECT_EQ(ColorExtensions::FloatToHexNormalized(1e30f), "7FFFFFFF");
}

TEST(ColorListAttributeTest, GetListGivesOneHexTextPerColourInOrder) {
    ColorListAttribute::SetList({{1, 0, 0, 1}, {0, 1, 0, 0.5f}, {0, 0, 1, 0}});
    EXPECT_EQ(ColorListAttribute::GetList(),
              (std::vector<std::string>{"#FF0000", "#00FF00", "#0000FF"}));
    // Setting a list replaces the old one, so an empty list clears the three colours above.
    ColorListAttribute::SetList({});
    EXPECT_TRUE(ColorListAttribute::GetList().empty());
}

TEST(BoardColorServiceTest, KeepsThePaletteAndLogsItsLength) {
    LogCapture log;
    auto& service = BoardColorService::Instance();
    EXPECT_EQ(&service, &BoardColorService::Instance());
    service.SetBoardColors({{0.1f, 0.2f, 0.3f, 1}, {0.4f, 0.5f, 0.6f, 1}});
    EXPECT_TRUE(log.Contains("Colors length: 2"));
    EXPECT_EQ(service.GetColor(1), ColorRGBA(0.4f, 0.5f, 0.6f, 1));
    // Two colours make 0 and 1 the valid indexes, so 2 is the first one past the end.
    EXPECT_THROW(service.GetColor(2), std::out_of_range);
    EXPECT_THROW(service.GetColor(-1), std::out_of_range);
    service.SetBoardColors({});
    EXPECT_TRUE(log.Contains("Colors length: 0"));
}

}  // namespace
