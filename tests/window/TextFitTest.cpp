// Every key-bound text of the game, in every language, laid out with the shipped font's
// real metrics at the window sizes the game supports: it must fit its rectangle (shrunk
// within its bound or wrapped), never run out of it.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/KeyBoundTexts.h"
#include "screens/language/LanguagePanel.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "platform/sdl/SdlTextMeasurer.h"
#include "play/GameSceneFixture.h"
#include "ui/LocalizedLabel.h"
#include "screens/hud/UIManager.h"

namespace {

class TextFit : public GameSceneFixture {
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
        fonts_.reset();  // its faces go before the library does
        TTF_Quit();
    }
    std::unique_ptr<SdlTextMeasurer> fonts_;
};

TEST_F(TextFit, EveryKeyBoundTextFitsInEveryLanguageAtBothWindowSizes) {
    Build(R"({"levels": [{"id": 1, "board": "krt\naaa"}]})");
    // Every panel and section shown at once, so each list lays out all its rows.
    for (size_t r = 0; r < scene().RootCount(); ++r)
        for (CanvasGroup* group : scene().Root(r).GetComponentsInChildren<CanvasGroup>(true)) {
            group->alpha = 1.0f;
            group->interactable = true;
        }
    Frame();
    const auto texts = KeyBoundTexts::All(scene());
    ASSERT_GT(texts.size(), 20u);
    for (Vec2 window : {Vec2{1280.0f, 720.0f}, Vec2{540.0f, 960.0f}}) {
        scene().SetScreenSize(window);
        for (const char* code : kLanguageCodes) {
            Localization::Instance->SetDefaultLanguage(code);
            ASSERT_TRUE(Localization::Instance->SwitchLanguage(code));
            UIManager::Instance->OnLevelLoaded(500);  // the widest level number we plan for
            for (const auto& e : texts) {
                EXPECT_TRUE(e.label->Fits())
                    << code << " at " << window.x << "x" << window.y << ": " << e.key << " \""
                    << e.label->Text() << "\" at " << e.label->FittedFontSize() << " (bound "
                    << e.label->minFontSize << ")";
            }
        }
    }
}

// The ad banner at every width from a phone's to a wide screen's: its badge, crown and tip
// lie side by side inside the strip, and the tip fits in every language.
TEST_F(TextFit, TheBannerHoldsItsBadgeAndTipAtEveryWidthInEveryLanguage) {
    Build(R"({"levels": [{"id": 1, "board": "krt\naaa"}]})");
    SceneObject* strip = scene().Find("AdBanner");
    ASSERT_NE(strip, nullptr);
    strip->GetComponent<CanvasGroup>()->alpha = 1.0f;
    auto rect = [&](const char* name) {
        return strip->FindDescendant(name)->GetComponent<RectTransform>()->ScreenRect();
    };
    Label* tip = strip->FindDescendant("Tip")->GetComponent<Label>();
    for (Vec2 window : {Vec2{540.0f, 960.0f}, Vec2{720.0f, 1280.0f}, Vec2{1080.0f, 1920.0f},
                        Vec2{1280.0f, 720.0f}, Vec2{1920.0f, 1080.0f}}) {
        scene().SetScreenSize(window);
        for (const char* code : kLanguageCodes) {
            ASSERT_TRUE(Localization::Instance->SwitchLanguage(code));
            for (const char* key : {"ad_banner_tip_1", "ad_banner_tip_2", "ad_banner_tip_3"}) {
                tip->gameObject().GetComponent<LocalizedLabel>()->SetKey(key);
                Frame();
                const Rect badge = rect("AdBadge"), crown = rect("Crown"), text = rect("Tip");
                const std::string at = std::string(code) + " " + key + " at " +
                                       std::to_string(window.x) + "x" + std::to_string(window.y);
                EXPECT_GE(badge.x, 0.0f) << at;
                EXPECT_LE(badge.x + badge.width, crown.x + 1.0f) << at;
                EXPECT_LE(crown.x + crown.width, text.x + 1.0f) << at;
                EXPECT_LE(text.x + text.width, window.x) << at;
                EXPECT_TRUE(tip->Fits()) << at << ": \"" << tip->Text() << "\"";
                EXPECT_TRUE(strip->FindDescendant("AdBadge")
                                ->FindDescendant("Text")
                                ->GetComponent<Label>()
                                ->Fits())
                    << at;
            }
        }
    }
}

}  // namespace
