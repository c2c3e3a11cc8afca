// The title screen as a returning player sees it: the house banner comes up beneath it,
// and its texts name the gesture of the pointer in use.
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "play/GameSceneFixture.h"

namespace {

const char* const kLevels = R"({"levels": [{"id": 1, "board": "krt\naaa"}]})";

class TitleScreenTest : public GameSceneFixture {
protected:
    Rect RectOf(const char* parent, const char* name) {
        SceneObject* root = scene().Find(parent);
        EXPECT_NE(root, nullptr) << parent;
        SceneObject* o = root ? root->FindDescendant(name) : nullptr;
        EXPECT_NE(o, nullptr) << name;
        return o ? o->GetComponent<RectTransform>()->ScreenRect() : Rect{};
    }
    Label& Hint(const char* screen) {
        return *scene().Find(screen)->FindDescendant("Hint")->GetComponent<Label>();
    }
};

}  // namespace

TEST_F(TitleScreenTest, TheBannerLeavesTheVersionAndTheHintInSight) {
    for (Vec2 window : {Vec2{540.0f, 960.0f}, Vec2{1024.0f, 768.0f}, Vec2{1280.0f, 720.0f},
                        Vec2{1920.0f, 1080.0f}}) {
        SCOPED_TRACE(std::to_string(window.x) + "x" + std::to_string(window.y));
        prefs.SetInt("GDPR", 1);  // consent given on an earlier run: the banner comes at once
        Build(kLevels);
        scene().SetScreenSize(window);
        Advance(2.0);
        const Rect banner = RectOf("Ads", "AdBanner");
        ASSERT_GT(banner.height, 0.0f);
        ASSERT_GT(scene().Find("AdBanner")->GetComponent<CanvasGroup>()->alpha, 0.9f);
        EXPECT_LT(banner.y + 1.0f, window.y);  // on screen, at the bottom
        // Clear of the banner by a line's gap at least, and still on screen.
        const float gap = banner.height * 0.2f;
        for (const Rect& r : {RectOf("Intro", "Version"), RectOf("Intro", "Hint"),
                              RectOf("Outro", "Hint")}) {
            EXPECT_LE(r.y + r.height + gap, banner.y) << r.y << "+" << r.height << " / " << banner.y;
            EXPECT_GE(r.y, 0.0f);
        }
    }
}

TEST_F(TitleScreenTest, TheHintsSayClickForAMouseAndTapForAFinger) {
    Build(kLevels);
    Frame();
    const Label& intro = Hint("Intro");
    EXPECT_EQ(intro.Text(), "Click to start");  // a desktop: a mouse until a finger shows
    EXPECT_EQ(intro.textKey, "intro_tap_to_start");
    scene().GetInput().PressPointer({5.0f, 5.0f}, true);
    Frame();
    scene().GetInput().ReleasePointer({5.0f, 5.0f}, true);
    Frame();
    EXPECT_EQ(intro.Text(), "Tap to start");
    EXPECT_EQ(Hint("Outro").Text(), "Tap to play again");
    scene().GetInput().PressPointer({5.0f, 5.0f});
    Frame();
    scene().GetInput().ReleasePointer({5.0f, 5.0f});
    Frame();
    EXPECT_EQ(intro.Text(), "Click to start");
    EXPECT_EQ(Hint("Outro").Text(), "Click to play again");
}
