/*
 * Builds small frames by hand and checks what the draw list makes of them: backdrops folded into
 * the clear colour, the damaged rectangle between two frames, and the sort order of blended and
 * opaque items. Screen gives an empty frame of 200 by 100 with a black clear colour, and Quad
 * appends vertices and a command that points at them, so the order of Quad calls is the draw
 * order. The damage tests copy a frame, change the copy and compare the two.
 */
#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using V = DrawList::QuadVertex;

// A screen-space rectangle as the builder makes it: two triangles, six vertices.
void Quad(DrawList::Frame& f, float x0, float y0, float x1, float y1, uint8_t grey,
          uint8_t alpha = 255, float radius = 0.0f, float kind = 0.0f) {
    DrawList::Command c;
    c.space = DrawList::kScreen;
    // Taken before the vertices are pushed, so it is the index where this quad's six begin: 0 for
    // the first quad in a frame, 6 for the second.
    c.first = static_cast<int>(f.vertices.size());
    c.count = 6;
    for (const auto& [x, y] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}})
        f.vertices.push_back(V{x, y, 0, 0, 0, 0, 0, 0, 0, radius, kind, grey, grey, grey, alpha});
    f.commands.push_back(c);
}

DrawList::Frame Screen() {
    DrawList::Frame f;
    f.width = 200;
    f.height = 100;
    f.clear = {0, 0, 0, 1};
    return f;
}

TEST(DrawList, FullScreenBackdropsFoldIntoTheClearColour) {
    struct Case {
        const char* name;
        std::function<void(DrawList::Frame&)> build;
        size_t commandsLeft;
        float clear;  // the grey of the clear colour afterwards
    };
    const Case cases[] = {
        {"an opaque cover hides all before it",
         [](DrawList::Frame& f) {
             Quad(f, 10, 10, 50, 50, 40);
             // The grey 40 quad drawn before this cover is lost with it. Only the later small quad
             // is left, and the clear colour becomes 102 / 255 = 0.4.
             Quad(f, 0, 0, 200, 100, 102);
             Quad(f, 10, 10, 20, 20, 200);
         },
         1, 102 / 255.0f},
        {"a translucent cover blends into it",
         [](DrawList::Frame& f) {
             // White at alpha 51 / 255 = 0.2 over the black clear colour gives 1 * 0.2 + 0 * 0.8 =
             // 0.2, which is the expected 51 / 255.
             Quad(f, 0, 0, 200, 100, 255, 51);
             Quad(f, 10, 10, 20, 20, 200);
         },
         1, 51 / 255.0f},
        {"a rounded cover is drawn as it is",
         [](DrawList::Frame& f) { Quad(f, 0, 0, 200, 100, 102, 255, 8.0f); }, 1, 0.0f},
        {"a cover short of the edge is drawn as it is",
         [](DrawList::Frame& f) { Quad(f, 0, 0, 199, 100, 102); }, 1, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList::Frame f = Screen();
        c.build(f);
        DrawList::FoldBackdrops(f);
        size_t quads = 0;
        // Quads are counted by their vertices, not by commands, so the check holds whether folding
        // removes a command or only shortens it.
        for (const auto& command : f.commands) quads += static_cast<size_t>(command.count / 6);
        EXPECT_EQ(quads, c.commandsLeft);
        // The tolerance is one and a half steps of an 8-bit channel, which leaves room for
        // rounding in the blend.
        EXPECT_NEAR(f.clear.r, c.clear, 1.5f / 255.0f);
    }
}

TEST(DrawList, DamageCoversWhereAMovedQuadWasAndIsAndNothingElse) {
    DrawList::Frame before = Screen();
    Quad(before, 0, 0, 200, 100, 30, 255, 4.0f);  // a still backdrop
    Quad(before, 20, 30, 40, 50, 200);
    DrawList::Frame after = before;
    // Vertices 6 to 11 belong to the second quad. Moving them by 60 turns x 20..40 into 80..100,
    // so old and new place together span 20..100. The still backdrop fills the screen, so counting
    // it as damage would give the whole frame.
    for (int k = 6; k < 12; ++k) after.vertices[static_cast<size_t>(k)].x += 60.0f;

    const auto damage = DrawList::Damage(after, before, nullptr);
    ASSERT_TRUE(damage.has_value());
    // x from 20 to 100, rows counted from the bottom: 100 - 50 .. 100 - 30, two pixels more
    // on every side.
    EXPECT_FLOAT_EQ(damage->x, 18.0f);
    EXPECT_FLOAT_EQ(damage->Right(), 102.0f);
    EXPECT_FLOAT_EQ(damage->y, 48.0f);
    EXPECT_FLOAT_EQ(damage->Bottom(), 72.0f);

    const auto same = DrawList::Damage(before, before, nullptr);
    // An empty rectangle means that nothing changed, while a missing value means that the whole
    // frame has to be redrawn. Callers must keep the two apart.
    ASSERT_TRUE(same.has_value());
    EXPECT_EQ(same->width * same->height, 0.0f);
}

TEST(DrawList, AnyOtherChangeRedrawsTheWholeFrame) {
    DrawList::Frame before = Screen();
    Quad(before, 20, 30, 40, 50, 200);
    DrawList::Command mesh;
    mesh.isMesh = true;
    before.commands.push_back(mesh);
    const struct {
        const char* name;
        std::function<void(DrawList::Frame&)> change;
    } cases[] = {
        {"the clear colour", [](DrawList::Frame& f) { f.clear.g = 0.5f; }},
        {"the size", [](DrawList::Frame& f) { f.width = 300; }},
        {"a quad more", [](DrawList::Frame& f) { Quad(f, 0, 0, 5, 5, 9); }},
        {"a command's state", [](DrawList::Frame& f) { f.commands[0].blend = DrawList::kAdditive; }},
        {"a mesh moved in a flat view",
         [](DrawList::Frame& f) { f.commands[1].modelView[3][0] = 1.0f; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh copy of the same frame, so the changes do not build on one
        // another.
        DrawList::Frame after = before;
        c.change(after);
        EXPECT_FALSE(DrawList::Damage(after, before, nullptr).has_value());
    }
}

TEST(DrawList, AMeshThatOnlyMovedInPerspectiveAsksWhereItWas) {
    DrawList::Frame before = Screen();
    // The mesh has to be seen in perspective here, because a mesh moved in a flat view redraws the
    // whole frame, as the test above shows.
    before.ortho = false;
    DrawList::Command mesh;
    mesh.isMesh = true;
    before.commands.push_back(mesh);
    DrawList::Frame after = before;
    // glm matrices are indexed by column first, so [3][0] is the x part of the translation.
    after.commands[0].modelView[3][0] = 0.5f;
    int asked = 0;
    const auto damage = DrawList::Damage(after, before,
                                         [&](const DrawList::Command&, const glm::mat4&,
                                             const glm::mat4&, glm::vec2, glm::vec2& lo,
                                             glm::vec2& hi) {
                                             // lo and hi are widened, not assigned, so what they
                                             // already hold is kept. The first answer covers x
                                             // 50..60 and the second 50..70; their union with two
                                             // pixels more on each side is 48..72.
                                             lo = glm::min(lo, glm::vec2(50.0f, 20.0f));
                                             hi = glm::max(hi, glm::vec2(60.0f + 10.0f * asked,
                                                                         30.0f));
                                             ++asked;
                                             return true;
                                         });
    EXPECT_EQ(asked, 2) << "once for where it was, once for where it is";
    ASSERT_TRUE(damage.has_value());
    EXPECT_FLOAT_EQ(damage->x, 48.0f);
    EXPECT_FLOAT_EQ(damage->Right(), 72.0f);
    // A mesh whose place cannot be told redraws everything.
    EXPECT_FALSE(DrawList::Damage(after, before, nullptr).has_value());
}

}  // namespace

namespace {

TEST(DrawList, BlendedItemsDrawByQueueThenOrderThenFarToNear) {
    // The key reads as queue, order, distance and a running number. "early queue" comes first in
    // spite of its order 9, because 2500 is below 3000, and "overlay" comes last in spite of being
    // farthest, because its order is 5. Distance decides only among the rest: 8 before 2.
    const struct {
        const char* name;
        DrawList::SortKey key;
    } items[] = {
        {"near glow", {3000, 0, 2.0f, 0}},     {"overlay", {3000, 5, 9.0f, 1}},
        {"far sprite", {3000, 0, 8.0f, 2}},    {"early queue", {2500, 9, 1.0f, 3}},
        {"same place, later", {3000, 0, 2.0f, 4}},
    };
    // Indices are sorted instead of the items, which are const. As the sort is stable, two items
    // that compare equal keep their listed order.
    std::vector<size_t> order{0, 1, 2, 3, 4};
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return DrawList::BlendedBefore(items[a].key, items[b].key);
    });
    std::vector<std::string> names;
    for (size_t i : order) names.push_back(items[i].name);
    EXPECT_EQ(names, (std::vector<std::string>{"early queue", "far sprite", "near glow",
                                               "same place, later", "overlay"}));
}

}  // namespace

namespace {

// Opaque meshes near to far within a queue, so a software rasteriser's depth test rejects
// what a nearer mesh hides before shading it; a later queue still draws after.
TEST(DrawList, OpaqueItemsDrawByQueueThenNearToFar) {
    // Distance works the other way round from the blended test: 3 comes before 9. "late queue" is
    // the nearest of all at 1, yet it is last because 2450 is above 2000.
    const struct {
        const char* name;
        DrawList::SortKey key;
    } items[] = {
        {"far tile", {2000, 0, 9.0f, 0}},  {"late queue", {2450, 0, 1.0f, 1}},
        {"near piece", {2000, 0, 3.0f, 2}}, {"same place, later", {2000, 0, 3.0f, 3}},
    };
    std::vector<size_t> order{0, 1, 2, 3};
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return DrawList::OpaqueBefore(items[a].key, items[b].key);
    });
    std::vector<std::string> names;
    for (size_t i : order) names.push_back(items[i].name);
    EXPECT_EQ(names, (std::vector<std::string>{"near piece", "same place, later", "far tile",
                                               "late queue"}));
}

}  // namespace
