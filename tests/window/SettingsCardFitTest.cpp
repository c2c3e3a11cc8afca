// The settings card with its tallest section open (Sound) holds all its rows without
// scrolling wherever the window leaves it the room, laid out with the shipped font's real
// metrics in every language, above the ad banner, and never reaches over the bottom buttons it lies above.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/i18n/Localization.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ControlId.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "platform/sdl/SdlTextMeasurer.h"
#include "play/GameSceneFixture.h"
#include "screens/hud/UIManager.h"
#include "services/ads/HouseAds.h"
#include "screens/language/LanguagePanel.h"
#include "screens/settings/SettingsMenu.h"

namespace {

using Quillmoor::Ads::HouseAds;

struct Window {
    Vec2 size;
    bool banner;  // consent given: the ad banner takes its strip, the bottom buttons rise
    // Whether the card is to hold every row without scrolling there. On a wide screen
    // under the banner the rows still scroll (by 110 units): there the card would need a
    // second column.
    bool fits;
};

class SettingsCardFit : public GameSceneFixture, public ::testing::WithParamInterface<Window> {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        fonts_ = std::make_unique<SdlTextMeasurer>();
        std::string error;
        ASSERT_TRUE(fonts_->Open(std::string(KINGSWAY_SOURCE_DIR) + "/assets/fonts", error))
            << error;
        TextMeasurer::Instance = fonts_.get();
    }
    void TearDown() override {
        TextMeasurer::Instance = nullptr;
        fonts_.reset();
        TTF_Quit();
    }
    std::unique_ptr<SdlTextMeasurer> fonts_;
};

void PrintTo(const Window& w, std::ostream* os) {
    *os << w.size.x << "x" << w.size.y << (w.banner ? " with the banner" : "");
}

TEST_P(SettingsCardFit, WithSoundOpenTheCardHoldsItsRowsAboveTheBottomButtons) {
    const Window& w = GetParam();
    if (w.banner) prefs.SetInt("GDPR", 1);
    Build(R"({"levels": [{"id": 1, "board": "k..t\n....\n.r..\n...."}]})");
    scene().SetScreenSize(w.size);
    scene().Find("OverlayCanvas")->SetActive(false);
    Load(1);
    Advance(3.0);
    ASSERT_NE(HouseAds::Instance, nullptr);
    ASSERT_EQ(HouseAds::Instance->BannerReserved(), w.banner);
    UIManager::Instance->ToggleMenuStatus();
    ControlId* sound = ControlId::Find(scene(), "sound.toggle");
    ASSERT_NE(sound, nullptr);
    const Vec2 at = sound->ScreenCenter();
    scene().GetInput().MovePointer(at);
    scene().GetInput().PressPointer(at);
    Frame();
    scene().GetInput().ReleasePointer(at);
    Advance(0.5);

    SettingsMenu* menu = UIManager::Instance->settingsMenu;
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->IsOpen());
    auto* scroll = menu->menuTransform->gameObject().GetComponent<ScrollView>();
    ASSERT_NE(scroll, nullptr);
    ControlId* undo = ControlId::Find(scene(), "hud.undo");
    ASSERT_NE(undo, nullptr);
    const Rect undoRect = undo->gameObject().GetComponent<RectTransform>()->ScreenRect();

    for (const char* code : kLanguageCodes) {
        ASSERT_TRUE(Localization::Instance->SwitchLanguage(code));
        Advance(0.2);
        const Rect card = menu->menuTransform->ScreenRect();
        const std::string where = std::string(code) + " at " + std::to_string(int(w.size.x)) +
                                  "x" + std::to_string(int(w.size.y));
        if (w.fits) {
            EXPECT_LE(scroll->MaxOffset(), 0.5f)
                << where << ": rows run past the card by " << scroll->MaxOffset();
        }
        if (card.x < undoRect.Right() && undoRect.x < card.Right()) {
            EXPECT_LE(card.Bottom(), undoRect.y) << where << ": the card covers Undo";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, SettingsCardFit,
                         ::testing::Values(Window{{540, 960}, false, true},
                                           Window{{540, 960}, true, true},
                                           Window{{720, 1280}, false, true},
                                           Window{{720, 1280}, true, true},
                                           Window{{1024, 768}, false, true},
                                           Window{{1024, 768}, true, true},
                                           Window{{1280, 720}, false, true},
                                           Window{{1280, 720}, true, false},
                                           Window{{1920, 1080}, false, true},
                                           Window{{1920, 1080}, true, false}));

}  // namespace
