/*
 * Checks the helpers that hide, fade and clear parts of the interface. The fixture puts one canvas
 * group in a scene; a test calls a helper, checks what changed within the call itself, then
 * advances the scene's clock to check what the fade does over time. Input flags are expected to
 * change at once, while alpha follows an out-quartic curve. The last test needs no group and uses
 * a scene of its own.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroupExtensions.h"
#include "engine/scene/TransformExtensions.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"

namespace {

class CanvasGroupExtensionsTest : public ::testing::Test {
protected:
    // The scene's object holds the component, so this pointer is good only until that object is
    // destroyed.
    CanvasGroupExtensionsTest() { group = scene.CreateObject("Panel").AddComponent<CanvasGroup>(); }
    Scene scene;
    CanvasGroup* group = nullptr;
};

TEST_F(CanvasGroupExtensionsTest, HideIsImmediate) {
    CanvasGroupExtensions::Hide(*group);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
}

TEST_F(CanvasGroupExtensionsTest, FadeOutIgnoresInputBeforeTheAlphaMoves) {
    bool done = false;
    CanvasGroupExtensions::FadeOut(*group, 1.0f).OnComplete([&] { done = true; });
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
    scene.Advance(0.5);
    // Out-quartic: 1 - (1 - 0.5)^4 of the way after half the time.
    EXPECT_NEAR(group->alpha, 1.0f - 0.9375f, 1e-3f);
    EXPECT_FALSE(done);
    scene.Advance(0.5);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_TRUE(done);
}

TEST_F(CanvasGroupExtensionsTest, FadeInStartsFromTheCurrentAlpha) {
    CanvasGroupExtensions::Hide(*group);
    // Puts the group halfway, since Hide has left it at 0; a fade that restarted from 0 would fail
    // the check right after FadeIn.
    group->alpha = 0.5f;
    CanvasGroupExtensions::FadeIn(*group, 2.0f);
    EXPECT_TRUE(group->interactable);
    EXPECT_TRUE(group->blocksRaycasts);
    EXPECT_EQ(group->alpha, 0.5f);
    scene.Advance(1.0);
    EXPECT_NEAR(group->alpha, 0.5f + 0.5f * 0.9375f, 1e-3f);
    scene.Advance(1.0);
    EXPECT_EQ(group->alpha, 1.0f);
}

// A player can accept the consent while its panel is still fading in: the panel must end
// hidden, not come back when the older, longer fade-in runs on.
TEST_F(CanvasGroupExtensionsTest, AFadeOutDuringAFadeInEndsHidden) {
    CanvasGroupExtensions::Hide(*group);
    CanvasGroupExtensions::FadeIn(*group, 2.0f);
    scene.Advance(0.25);
    CanvasGroupExtensions::FadeOut(*group, 0.5f);
    // Runs past the ends of both fades. The fade-in would have lasted until 2 s and the fade-out
    // ends at 0.75 s, so if both kept running, the fade-in would write last and leave alpha at 1.
    scene.Advance(3.0);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->blocksRaycasts);
}

TEST_F(CanvasGroupExtensionsTest, ZeroTimeReachesTheEndAtOnceAndStillCompletes) {
    int completions = 0;
    // Alpha reaches 0 within the call, yet an action attached to the returned handle afterwards
    // still runs, once, by the end of the next frame.
    CanvasGroupExtensions::FadeOut(*group, 0.0f).OnComplete([&] { ++completions; });
    EXPECT_EQ(group->alpha, 0.0f);
    scene.Advance(1.0 / 60.0);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(CanvasGroupExtensionsTest, AFadeDiesWithItsGroup) {
    bool done = false;
    CanvasGroupExtensions::FadeOut(*group, 1.0f).OnComplete([&] { done = true; });
    group->gameObject().Destroy();
    // Twice the length of the fade, so its action would have run by now. From here on the group
    // must not be read, only the flag.
    scene.Advance(2.0);
    EXPECT_FALSE(done);
}

TEST(TransformExtensionsTest, ClearDestroysEveryChildButNotTheParent) {
    Scene scene;
    SceneObject& container = scene.CreateObject("Tiles");
    for (int i = 0; i < 4; ++i) container.CreateChild("Tile").CreateChild("Piece");
    TransformExtensions::Clear(container);
    // Destruction is carried out by a frame, so the count is checked only after one has passed.
    scene.Advance(1.0 / 60.0);
    EXPECT_EQ(container.ChildCount(), 0u);
    EXPECT_FALSE(container.IsDestroyed());
    TransformExtensions::Clear(container);  // an empty one stays as it is
    scene.Advance(1.0 / 60.0);
    EXPECT_EQ(scene.FindRoot("Tiles"), &container);
}

}  // namespace
