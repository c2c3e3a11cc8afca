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
#include "engine/ui/ControlId.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "platform/sdl/SdlTextMeasurer.h"
#include "play/GameSceneFixture.h"
#include "window/ShippedFontsFixture.h"
#include "ui/FitCaption.h"
#include "screens/levels/LevelButton.h"
#include "screens/levels/LevelSelector.h"
#include "ui/LocalizedLabel.h"
#include "screens/hud/UIManager.h"
#include "ui/Theme.h"

namespace {

using TextFit = ShippedFontsFixture;

// The window sizes players meet, from a phone held upright to a wide screen.
const Vec2 kWindows[] = {{540.0f, 960.0f}, {720.0f, 1280.0f}, {1024.0f, 768.0f},
                         {1280.0f, 720.0f}, {1920.0f, 1080.0f}};

std::string SizeText(Vec2 window) {
    return std::to_string(static_cast<int>(window.x)) + "x" +
           std::to_string(static_cast<int>(window.y));
}

TEST_F(TextFit, EveryKeyBoundTextFitsInEveryLanguageAtEveryWindowSize) {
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
    for (Vec2 window : kWindows) {
        scene().SetScreenSize(window);
        for (const char* code : kLanguageCodes) {
            Localization::Instance->SetDefaultLanguage(code);
            ASSERT_TRUE(Localization::Instance->SwitchLanguage(code));
            UIManager::Instance->OnLevelLoaded(500);  // the widest level number we plan for
            Frame();  // the layouts that follow their texts (captions, rows) settle
            for (const auto& e : texts) {
                const std::string at = std::string(code) + " at " + SizeText(window) + ": " +
                                       e.key + " \"" + e.label->Text() + "\"";
                EXPECT_TRUE(e.label->Fits()) << at << " at " << e.label->FittedFontSize()
                                             << " (bound " << e.label->minFontSize << ")";
                // Fitted by the layout first: never shrunk past the stated share of its
                // size, nor below the smallest size any text is drawn at.
                const float fitted = e.label->FittedFontSize();
                // A row's caption sizes its own font: its design size is the caption's.
                const auto* caption = e.label->gameObject().GetComponent<FitCaption>();
                const float size = caption != nullptr ? caption->size : e.label->fontSize;
                EXPECT_GE(fitted + 0.01f, size * Theme::minFontRatio)
                    << at << " shrinks from " << size << " to " << fitted;
                EXPECT_GE(fitted + 0.01f, Theme::smallestFont)
                    << at << " drawn at " << fitted;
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

// The ink of a label: its laid-out lines, joined.
Rect InkOf(const Label& label) {
    const auto lines = label.Lines();
    if (lines.empty()) return {};
    Rect r = lines.front().rect;
    for (const TextLine& l : lines) {
        const float right = std::max(r.x + r.width, l.rect.x + l.rect.width);
        const float bottom = std::max(r.y + r.height, l.rect.y + l.rect.height);
        r.x = std::min(r.x, l.rect.x);
        r.y = std::min(r.y, l.rect.y);
        r.width = right - r.x;
        r.height = bottom - r.y;
    }
    return r;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// The level selector's title and star total keep clear of the buttons beside them, and a
// level button's crown keeps clear of its number, however many digits it has.
TEST_F(TextFit, TheLevelSelectorsHeaderAndItsCrownKeepClearOfWhatIsBesideThem) {
    std::string levels = R"({"levels": [)";
    for (int i = 1; i <= 12; ++i)
        levels += (i > 1 ? "," : "") + std::string(R"({"id": )") + std::to_string(i) +
                  R"(, "board": "krt\naaa"})";
    levels += "]}";
    prefs.SetInt("UserLevel", 12);
    Build(levels);
    LevelSelector* found = nullptr;
    for (size_t r = 0; r < scene().RootCount() && found == nullptr; ++r)
        found = scene().Root(r).GetComponentInChildren<LevelSelector>(true);
    ASSERT_NE(found, nullptr);
    LevelSelector& selector = *found;
    selector.OpenLevelSelector();
    Advance(0.5);
    SceneObject& card = selector.levelSelectorTransform->gameObject();
    const Label& title = *card.FindDescendant("Title")->GetComponent<Label>();
    const Label& stars = *card.FindDescendant("Stars")->GetComponent<Label>();
    const auto buttons = card.GetComponentsInChildren<LevelButton>(true);
    ASSERT_FALSE(buttons.empty());
    LevelButton* current = buttons.back();
    ASSERT_NE(current->currentMark, nullptr);
    std::vector<const RectTransform*> beside;
    for (const char* id : {"levels.mine", "levels.new", "levels.close"}) {
        ControlId* c = ControlId::Find(scene(), id);
        ASSERT_NE(c, nullptr) << id;
        beside.push_back(c->gameObject().GetComponent<RectTransform>());
    }
    for (Vec2 window : kWindows) {
        scene().SetScreenSize(window);
        for (const char* code : kLanguageCodes) {
            ASSERT_TRUE(Localization::Instance->SwitchLanguage(code));
            Frame();
            Frame();
            const std::string at = std::string(code) + " at " + SizeText(window);
            const Rect cardRect = selector.levelSelectorTransform->ScreenRect();
            for (const Label* text : {&title, &stars}) {
                const Rect ink = InkOf(*text);
                EXPECT_TRUE(text->Fits()) << at << ": " << text->Text();
                EXPECT_GE(ink.x, cardRect.x) << at;
                EXPECT_LE(ink.x + ink.width, cardRect.x + cardRect.width) << at;
                for (const RectTransform* b : beside)
                    EXPECT_FALSE(Overlap(ink, b->ScreenRect()))
                        << at << ": \"" << text->Text() << "\" runs under "
                        << b->gameObject().Name();
            }
        }
        for (const char* digits : {"7", "12", "123"}) {
            current->currentMark->SetActive(true);
            current->text->SetText(digits);
            Frame();
            EXPECT_FALSE(Overlap(current->currentMark->GetComponent<RectTransform>()->ScreenRect(),
                                 InkOf(*current->text)))
                << "the crown over " << digits << " at " << SizeText(window);
        }
    }
}

// The teaching lines over the board are prose: wrapped, they never leave one word alone
// on their last line, in any language at any window size.
TEST_F(TextFit, NoTeachingLineLeavesAWordAlone) {
    Build(R"({"levels": [{"id": 1, "board": "krt\naaa"}]})");
    SceneObject* teaching = scene().Find("Teaching");
    ASSERT_NE(teaching, nullptr);
    SceneObject* line = teaching->FindDescendant("Line");
    ASSERT_NE(line, nullptr);
    Label& label = *line->GetComponent<Label>();
    auto* words = line->GetComponent<LocalizedLabel>();
    for (Vec2 window : kWindows) {
        scene().SetScreenSize(window);
        for (const char* code : kLanguageCodes) {
            ASSERT_TRUE(Localization::Instance->SwitchLanguage(code));
            for (const char* key : {"teach_first", "teach_first_click", "teach_trigger",
                                    "teach_carry", "teach_r", "teach_b", "teach_n", "teach_q",
                                    "teach_p"}) {
                words->SetKey(key);
                Frame();
                const auto lines = label.Lines();
                if (lines.size() < 2) continue;
                const std::string last =
                    label.DisplayText().substr(lines.back().begin, lines.back().end - lines.back().begin);
                EXPECT_NE(last.find(' '), std::string::npos)
                    << code << " " << key << " at " << SizeText(window) << ": \"" << last
                    << "\" alone";
            }
        }
    }
}

}  // namespace
