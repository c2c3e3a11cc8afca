#include <gtest/gtest.h>

#include "engine/ui/ControlId.h"
#include "play/GameSceneFixture.h"
#include "screens/language/LanguageSelector.h"
#include "ui/PanelStack.h"
#include "screens/settings/SettingsMenu.h"
#include "screens/hud/UIManager.h"

namespace {

class PanelStackTest : public GameSceneFixture {
protected:
    void SetUp() override {
        Build(R"({"levels": [{"id": 1, "board": "krt\naaa"}]})");
        // The title screen is not played here; it would lie over everything.
        scene().Find("OverlayCanvas")->SetActive(false);
        UIManager::Instance->Show();
        Advance(0.3);
    }
    // A touchpad tap: press and release in the same frame.
    void QuickClick(const char* id) {
        const Vec2 at = ControlId::Find(scene(), id)->ScreenCenter();
        // One BeginFrame for both calls puts the press and the release into the same frame's
        // input.
        scene().GetInput().BeginFrame();
        scene().GetInput().PressPointer(at);
        scene().GetInput().ReleasePointer(at);
        Frame();
        // A further frame gives the panel time to close again if the same tap were taken twice.
        Frame();
    }
    LanguageSelector& Language() {
        return *scene().Find("LanguageSelector")->GetComponent<LanguageSelector>();
    }
};

TEST_F(PanelStackTest, AQuickClickOnTheLanguageRowOpensThePanelAndLeavesItOpen) {
    QuickClick("hud.settings");
    ASSERT_TRUE(UIManager::Instance->settingsMenu->IsOpen());
    Advance(0.3);
    QuickClick("hud.language");
    Advance(0.3);
    EXPECT_TRUE(Language().isOpen);
    // The settings stay open beneath, to show again when the language panel closes.
    EXPECT_TRUE(UIManager::Instance->settingsMenu->IsOpen());
    EXPECT_EQ(PanelStack::Instance->OpenNames(),
              (std::vector<std::string>{"settings", "language"}));
}

}  // namespace
