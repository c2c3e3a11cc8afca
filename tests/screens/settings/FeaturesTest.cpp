#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/ControlId.h"
#include "play/GameSceneFixture.h"
#include "screens/settings/SettingSwitch.h"
#include "ui/SpriteToggle.h"

namespace {

class FeaturesTest : public GameSceneFixture {
protected:
    SettingSwitch& Switch(const char* id) {
        return *ControlId::Find(scene(), id)->gameObject().GetComponent<SettingSwitch>();
    }
    bool MarkerShown() {
        return scene().Find("SelectionMarker")->GetComponent<SpriteRenderer>()->enabled();
    }
    int DotsShown() {
        SceneObject* hints = scene().FindRoot("MoveDots");
        int n = 0;
        for (size_t i = 0; i < hints->ChildCount(); ++i)
            n += hints->Child(i).GetComponent<SpriteRenderer>()->enabled() ? 1 : 0;
        return n;
    }
};

TEST_F(FeaturesTest, StoredOffTheDotsAndTheLitSquareStayOffUntilSwitchedBackOn) {
    prefs.SetInt("SettingsMoveDots", 0);
    Build(R"({"levels": [{"id": 1, "board": "t.xk\n....\nr.b."}]})");
    Load(1);
    Advance(0.1);
    EXPECT_TRUE(Switch("features.movedots").icon->ShowsAlternative());
    EXPECT_FALSE(Switch("features.selection").icon->ShowsAlternative());

    Click(0, 2);
    Advance(0.1);
    EXPECT_EQ(DotsShown(), 0);
    EXPECT_TRUE(MarkerShown());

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
