/*
 * Checks that a change of blend mode writes the whole render state of a material, whatever mode it
 * had before. A table holds the expected tag, blend factors, depth write, keywords and queue for
 * each mode, and the first test applies every ordered pair from it, 16 in all, to a fresh
 * material. The second test passes a value the table doesn't list and expects the state left by
 * the earlier Fade call to survive.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/MaterialExtensions.h"
#include "engine/render/Material.h"

namespace {

struct Expected {
    MaterialBlendMode mode;
    std::string renderType;
    int src, dst, zWrite;
    bool alphaTest, alphaBlend, premultiply;
    int queue;
};

TEST(MaterialExtensionsTest, EachModeSetsItsWholeRenderState) {
    const Expected table[] = {
        {MaterialBlendMode::Opaque, "", 1, 0, 1, false, false, false, -1},
        {MaterialBlendMode::Cutout, "TransparentCutout", 1, 0, 1, true, false, false, 2450},
        {MaterialBlendMode::Fade, "Transparent", 5, 10, 0, false, true, false, 3000},
        {MaterialBlendMode::Transparent, "Transparent", 1, 10, 0, false, false, true, 3000},
    };
    // Every mode starting from every other: nothing of the previous mode may linger.
    for (const auto& from : table) {
        for (const auto& e : table) {
            // Names the failing pair by two digits, previous mode first: values 2 and then 3 read
            // as 23.
            SCOPED_TRACE(static_cast<int>(from.mode) * 10 + static_cast<int>(e.mode));
            Material m;
            MaterialExtensions::ChangeBlendMode(m, from.mode);
            MaterialExtensions::ChangeBlendMode(m, e.mode);
            EXPECT_EQ(m.GetTag("RenderType"), e.renderType);
            EXPECT_EQ(m.GetInt("_SrcBlend"), e.src);
            EXPECT_EQ(m.GetInt("_DstBlend"), e.dst);
            EXPECT_EQ(m.GetInt("_ZWrite"), e.zWrite);
            EXPECT_EQ(m.IsKeywordEnabled("_ALPHATEST_ON"), e.alphaTest);
            EXPECT_EQ(m.IsKeywordEnabled("_ALPHABLEND_ON"), e.alphaBlend);
            EXPECT_EQ(m.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"), e.premultiply);
            EXPECT_EQ(m.renderQueue, e.queue);
        }
    }
}

TEST(MaterialExtensionsTest, UnknownModeChangesNothing) {
    Material m;
    MaterialExtensions::ChangeBlendMode(m, MaterialBlendMode::Fade);
    MaterialExtensions::ChangeBlendMode(m, static_cast<MaterialBlendMode>(7));
    EXPECT_EQ(m.GetTag("RenderType"), "Transparent");
    // Read through the fields here and by property name above, so the two views of the state must
    // agree.
    EXPECT_EQ(m.srcBlend, 5);
    EXPECT_EQ(m.dstBlend, 10);
    EXPECT_FALSE(m.zWrite);
    EXPECT_TRUE(m.IsKeywordEnabled("_ALPHABLEND_ON"));
    EXPECT_EQ(m.renderQueue, 3000);
}

}  // namespace
