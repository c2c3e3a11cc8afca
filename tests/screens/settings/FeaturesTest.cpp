/*
 * Checks that the feature switches in the settings reach the board and the keys card. A switch
 * reads its stored value when the scene is built; Flip then changes the setting, stores it and
 * updates what is on screen within a few frames. The tests compare three places: the switch's
 * icon, the stored preference and the objects in the scene.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlId.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "play/GameSceneFixture.h"
#include "screens/settings/SettingSwitch.h"
#include "ui/SpriteToggle.h"
#include "ui/Theme.h"
#include "screens/hud/UIManager.h"

namespace {

class FeaturesTest : public GameSceneFixture {
protected:
    // Looks the switch up anew on each call by its control id. The id must exist, since the result
    // is used without a check.
    SettingSwitch& Switch(const char* id) {
        return *ControlId::Find(scene(), id)->gameObject().GetComponent<SettingSwitch>();
    }
    bool MarkerShown() {
        return scene().Find("SelectionMarker")->GetComponent<SpriteRenderer>()->enabled();
    }
    int DotsShown() {
        SceneObject* hints = scene().FindRoot("MoveDots");
        int n = 0;
        // Counts the enabled renderers rather than the children, because a dot can be present in
        // the scene and yet not drawn.
        for (size_t i = 0; i < hints->ChildCount(); ++i)
            n += hints->Child(i).GetComponent<SpriteRenderer>()->enabled() ? 1 : 0;
        return n;
    }
};

TEST_F(FeaturesTest, StoredOffTheDotsAndTheLitSquareStayOffUntilSwitchedBackOn) {
    // Written before Build, so the switch starts out as off. The selection setting is left unset
    // and starts as on.
    prefs.SetInt("SettingsMoveDots", 0);
    Build(R"({"levels": [{"id": 1, "board": "t.xk\n....\nr.b."}]})");
    Load(1);
    Advance(0.1);
    // The alternative icon stands for off: shown for the dots, which are stored as 0, and not for
    // the lit square.
    EXPECT_TRUE(Switch("features.movedots").icon->ShowsAlternative());
    EXPECT_FALSE(Switch("features.selection").icon->ShowsAlternative());

    // One click exercises both features at once: the square lights up while the dots stay away.
    Click(0, 2);
    Advance(0.1);
    EXPECT_EQ(DotsShown(), 0);
    EXPECT_TRUE(MarkerShown());

    // The two flips go opposite ways, dots on and square off. The board is not clicked again, so
    // the piece already selected has to follow the new settings.
    Switch("features.movedots").Flip();
    Switch("features.selection").Flip();
    Advance(0.1);
    EXPECT_EQ(prefs.GetInt("SettingsMoveDots"), 1);
    EXPECT_EQ(prefs.GetInt("SettingsSelectionSquare"), 0);
    EXPECT_GT(DotsShown(), 0);
    EXPECT_FALSE(MarkerShown());
    EXPECT_TRUE(Switch("features.selection").icon->ShowsAlternative());
}

}  // namespace

namespace {

// The keys card: there only while Key help is on, and it names every key, full screen too.
// The rows that open a section mark it with a triangle that turns while it is open.
TEST_F(FeaturesTest, TheKeysCardFollowsKeyHelpAndTheSectionMarkersTurn) {
    Build(R"({"levels": [{"id": 1, "board": "t.xk\n....\nr.b."}]})");
    Load(1);
    Advance(0.1);
    SceneObject* card = scene().Find("KeysCard");
    ASSERT_NE(card, nullptr);
    // Each row has its own child named "Open", so the search starts from the row and not from the
    // scene.
    auto marker = [&](const char* row) {
        return scene().Find(row)->FindDescendant("Open")->GetComponent<Image>()->sprite;
    };
    EXPECT_EQ(marker("SoundRow"), Theme::iconOpen);
    EXPECT_EQ(marker("FeaturesRow"), Theme::iconOpen);

    UIManager::Instance->ToggleMenuStatus();
    Advance(0.3);
    // Raises the button's event directly, so the test does not depend on where the row lies on
    // screen.
    ControlId::Find(scene(), "features.toggle")->gameObject().GetComponent<Button>()->OnClick.Raise();
    Advance(0.3);
    EXPECT_EQ(marker("FeaturesRow"), Theme::iconOpened);
    EXPECT_EQ(marker("SoundRow"), Theme::iconOpen);

    EXPECT_FALSE(card->ActiveInHierarchy()) << "Key help is off by default";
    Switch("features.keyhelp").Flip();
    Advance(0.1);
    ASSERT_TRUE(card->ActiveInHierarchy());
    std::string words;
    // Joins the three columns into one text, so a key may move to another column without breaking
    // the test. The line breaks keep words of neighbouring columns from running together.
    for (const char* column : {"Left", "Right", "Screen"})
        words += card->FindDescendant(column)->GetComponent<Label>()->Text() + "\n";
    for (const char* key : {"F11", "Alt+Enter", "Ctrl+Z", "Esc", "Tab"})
        EXPECT_NE(words.find(key), std::string::npos) << key << " missing from:\n" << words;
    for (const char* column : {"Left", "Right", "Screen"})
        EXPECT_TRUE(card->FindDescendant(column)->GetComponent<Label>()->Fits()) << column;
    // Switched off again, the card has to go too, not just appear once.
    Switch("features.keyhelp").Flip();
    Advance(0.1);
    EXPECT_FALSE(card->ActiveInHierarchy());
}

}  // namespace
