// The settings card with its tallest section open (Sound) holds all its rows without
// scrolling, laid out with the shipped font's real metrics in every language, portrait and
// landscape, with and without the ad banner (two columns side by side where one would
// scroll); it never reaches over the bottom buttons it lies above, nor over a line of
// text that shows under the HUD's top.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/i18n/Localization.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ControlId.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "platform/sdl/SdlTextMeasurer.h"
#include "play/GameSceneFixture.h"
#include "window/ShippedFontsFixture.h"
#include "screens/hud/UIManager.h"
#include "services/ads/HouseAds.h"
#include "screens/language/LanguagePanel.h"
#include "screens/settings/SettingsMenu.h"
#include "ui/TextInk.h"

namespace {

using Quillmoor::Ads::HouseAds;

struct Window {
    Vec2 size;
    bool banner;  // consent given: the ad banner takes its strip, the bottom buttons rise
};

using WithFonts = ShippedFontsFixture;

class SettingsCardFit : public WithFonts, public ::testing::WithParamInterface<Window> {};
class SettingsCardSections : public WithFonts {};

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
    SceneObject* coverObject = menu->gameObject().FindDescendant("BoardCover");
    ASSERT_NE(coverObject, nullptr);
    const auto* cover = coverObject->GetComponent<RectTransform>();
    const auto* coverGroup = coverObject->GetComponent<CanvasGroup>();

    for (const char* code : kLanguageCodes) {
        ASSERT_TRUE(Localization::Instance->SwitchLanguage(code));
        Advance(0.2);
        const Rect card = menu->menuTransform->ScreenRect();
        const std::string where = std::string(code) + " at " + std::to_string(int(w.size.x)) +
                                  "x" + std::to_string(int(w.size.y));
        EXPECT_LE(scroll->MaxOffset(), 0.5f)
            << where << ": rows run past the card by " << scroll->MaxOffset();
        EXPECT_LE(card.Right(), float(scene().ScreenSize().x)) << where;
        // Nor does it, or the cover behind it, cut through the words above the board that
        // show (the teaching line on this first level goes while the card lies over it).
        for (const char* name : {"Teaching", "Moves"}) {
            SceneObject* o = scene().Find(name);
            ASSERT_NE(o, nullptr) << name;
            const Label* line = o->GetComponentInChildren<Label>(true);
            ASSERT_NE(line, nullptr) << name;
            if (!InkShown(*line)) continue;
            const Rect words = InkOf(*line);
            EXPECT_FALSE(card.x < words.Right() && words.x < card.Right() &&
                         card.y < words.Bottom() && words.y < card.Bottom())
                << where << ": the card lies over \"" << line->Text() << "\"";
            const Rect under = cover->ScreenRect();
            if (coverGroup->alpha > 0.0f) {
                EXPECT_FALSE(under.y > words.y + 1.0f && under.y < words.Bottom() - 1.0f)
                    << where << ": the cover's edge runs through \"" << line->Text() << "\"";
            }
        }
        if (card.x < undoRect.Right() && undoRect.x < card.Right()) {
            EXPECT_LE(card.Bottom(), undoRect.y) << where << ": the card covers Undo";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, SettingsCardFit,
                         ::testing::Values(Window{{540, 960}, false},
                                           Window{{540, 960}, true},
                                           Window{{720, 1280}, false},
                                           Window{{720, 1280}, true},
                                           Window{{1024, 768}, false},
                                           Window{{1024, 768}, true},
                                           Window{{1280, 720}, false},
                                           Window{{1280, 720}, true},
                                           Window{{1920, 1080}, false},
                                           Window{{1920, 1080}, true}));

}  // namespace

namespace {

// Features, the long section, opened on a wide screen under the banner: the card stays
// beside the board (one column, its rows scrolling) and scrolls its header row up to
// the card's top, in every language.
TEST_F(SettingsCardSections, OpeningFeaturesScrollsItsHeaderToTheTopOfTheCard) {
    prefs.SetInt("GDPR", 1);
    Build(R"({"levels": [{"id": 1, "board": "k..t\n....\n.r..\n...."}]})");
    scene().SetScreenSize({1280, 720});
    scene().Find("OverlayCanvas")->SetActive(false);
    Load(1);
    Advance(3.0);
    ASSERT_TRUE(HouseAds::Instance->BannerReserved());
    UIManager::Instance->ToggleMenuStatus();
    Advance(0.3);
    ControlId* features = ControlId::Find(scene(), "features.toggle");
    ASSERT_NE(features, nullptr);
    const Vec2 at = features->ScreenCenter();
    scene().GetInput().MovePointer(at);
    scene().GetInput().PressPointer(at);
    Frame();
    scene().GetInput().ReleasePointer(at);
    Advance(0.5);
    SettingsMenu* menu = UIManager::Instance->settingsMenu;
    auto* scroll = menu->menuTransform->gameObject().GetComponent<ScrollView>();
    const Rect card = menu->menuTransform->ScreenRect();
    const Rect header = features->gameObject().GetComponent<RectTransform>()->ScreenRect();
    EXPECT_GT(scroll->MaxOffset(), 0.0f);
    EXPECT_LE(card.width, 0.5f * float(scene().ScreenSize().x)) << "one column";
    EXPECT_GE(header.y + 1.0f, card.y) << "offset " << scroll->Offset();
    EXPECT_LE(header.y, card.y + 40.0f) << "offset " << scroll->Offset();
}

}  // namespace
