#include <gtest/gtest.h>

#include "engine/i18n/Localization.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ControlId.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "play/GameSceneFixture.h"
#include "screens/language/LanguageButton.h"
#include "screens/language/LanguageSelector.h"
#include "screens/settings/SettingsMenu.h"
#include "ui/StringExtensions.h"
#include "screens/hud/UIManager.h"

namespace {

const char* kLevels =
    R"({"levels": [{"id": 1, "board": "krt\naaa"}, {"id": 2, "board": "kbt\naaa"}]})";

// The language panel in the game's own scene, with the board of level 1 on show.
class LanguageSelectorTest : public GameSceneFixture {
protected:
    // Past the intro (consent given before) to the board, as a player gets there.
    void Start() {
        prefs.SetInt("GDPR", 1);
        Build(kLevels);
        Advance(0.5);
        Tap("intro");
        Advance(4.0);
        ASSERT_TRUE(game().gameplayEnabled);
        sounds.clear();
    }
    LanguageSelector& Selector() {
        for (size_t r = 0; r < scene().RootCount(); ++r)
            if (auto* s = scene().Root(r).GetComponentInChildren<LanguageSelector>(true)) return *s;
        throw std::runtime_error("no language selector");
    }
    void Press(Vec2 at) {
        scene().GetInput().BeginFrame();
        scene().GetInput().MovePointer(at);
        scene().GetInput().PressPointer(at);
        Frame();
        scene().GetInput().BeginFrame();
        scene().GetInput().ReleasePointer(at);
        Frame();
        scene().GetInput().BeginFrame();
    }
    void Tap(const std::string& id) {
        ControlId* control = ControlId::Find(scene(), id);
        ASSERT_NE(control, nullptr) << id;
        Press(control->ScreenCenter());
    }
    // The language row is in the settings menu.
    void Open() {
        Tap("hud.settings");
        Advance(0.3);
        Tap("hud.language");
    }
    bool BoardShown() { return board().tilesContainer->ActiveSelf(); }
};

TEST_F(LanguageSelectorTest, FirstFrameAppliesTheStoredLanguageOrElseTheSystemsAndStoresNothing) {
    systemLanguage = "fr-CA";
    Build(kLevels);
    EXPECT_EQ(Localization::Instance->GetDefaultLanguage(), "fr");
    EXPECT_EQ(Localization::Instance->CurrentLanguage(), "fr");
    EXPECT_EQ(StringExtensions::Localize("hud_undo"), "Annuler");
    EXPECT_FALSE(prefs.HasKey("Language"));
    // Hidden from the start: invisible and letting presses through.
    const CanvasGroup& group = *Selector().canvasGroup;
    EXPECT_EQ(group.alpha, 0.0f);
    EXPECT_FALSE(group.interactable || group.blocksRaycasts);

    prefs.SetString("Language", "it");
    Build(kLevels);
    EXPECT_EQ(Localization::Instance->CurrentLanguage(), "it");
    // A stored code is applied as stored, even one without texts (they stay English).
    prefs.SetString("Language", "xx");
    Build(kLevels);
    EXPECT_EQ(Localization::Instance->GetDefaultLanguage(), "xx");
    EXPECT_EQ(StringExtensions::Localize("hud_undo"), "Undo");
    log.Clear();
}

TEST_F(LanguageSelectorTest, OpensOverTheHiddenBoardAndClosesOnAPressOutside) {
    Start();
    LanguageSelector& selector = Selector();
    CanvasGroup& group = *selector.canvasGroup;
    Open();
    EXPECT_TRUE(selector.isOpen);
    EXPECT_TRUE(UIManager::Instance->settingsMenu->IsOpen());  // beneath, out of sight
    EXPECT_EQ(sounds, (std::vector<std::string>{"SFX_MenuClick"}));
    EXPECT_FALSE(BoardShown());
    EXPECT_FALSE(game().gameplayEnabled);
    EXPECT_TRUE(group.interactable && group.blocksRaycasts);
    EXPECT_EQ(LanguageButton::OnClick.SubscriberCount(), 1u);
    Advance(0.2 - 1.0 / 60.0);  // the tap took a frame of the fade already
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);

    // A press inside the panel, between its buttons, leaves it open.
    const Rect card = selector.languageSelectorTransform->ScreenRect();
    Press({card.x + card.width * 0.5f, card.y + 12.0f});
    EXPECT_TRUE(selector.isOpen);

    // The row that opened it is hidden with its menu now: a press there is one like any
    // other, silent, and does not reopen the panel on its release.
    sounds.clear();
    const Vec2 row = ControlId::Find(scene(), "hud.language")->ScreenCenter();
    Tap("hud.language");
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(selector.isOpen, card.Contains(row));

    // A press outside: closed, the board back, the buttons' handler gone. (Opened again
    // from the settings, if the press on the row took it off.)
    if (!selector.isOpen) Tap("hud.language");
    Advance(0.3);
    Press({2.0f, scene().ScreenSize().y - 2.0f});
    EXPECT_FALSE(selector.isOpen);
    EXPECT_TRUE(BoardShown());
    EXPECT_TRUE(game().gameplayEnabled);
    EXPECT_EQ(LanguageButton::OnClick.SubscriberCount(), 0u);
    // The settings it was opened from show again at once, and it does not fade out over them.
    EXPECT_TRUE(UIManager::Instance->settingsMenu->IsOpen());
    EXPECT_EQ(group.alpha, 0.0f);
    EXPECT_EQ(UIManager::Instance->settingsMenu->menuCanvasGroup->alpha, 1.0f);
}

// The control that toggles the panel may sit outside it: a press on it is its own.
TEST_F(LanguageSelectorTest, APressOnItsToggleIsLeftToTheToggle) {
    Start();
    LanguageSelector& selector = Selector();
    ControlId* undo = ControlId::Find(scene(), "hud.undo");
    selector.toggleTransform = undo->gameObject().GetComponent<RectTransform>();
    selector.ToggleLevelSelector();
    Press(undo->ScreenCenter());
    EXPECT_TRUE(selector.isOpen);
}

TEST_F(LanguageSelectorTest, APickIsStoredAppliedAndMarkedAndTheLabelFollowsInGerman) {
    Start();
    RichTextLabel& label = *UIManager::Instance->levelInfo;
    ASSERT_EQ(label.fontSize, 56.0f);
    int changes = 0;
    Subscription counting =
        Localization::Instance->OnLanguageChanged().Subscribe([&](Localization&) { ++changes; });

    Open();
    Advance(0.3);
    Tap("language.de");
    EXPECT_EQ(prefs.GetString("Language"), "de");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(label.Text(), "Level 1");
    EXPECT_EQ(label.fontSize, 38.0f);
    EXPECT_FALSE(Selector().isOpen);
    EXPECT_TRUE(BoardShown());

    // The active language's button is marked, and only that one.
    for (size_t r = 0; r < scene().RootCount(); ++r)
        for (LanguageButton* b : scene().Root(r).GetComponentsInChildren<LanguageButton>(true))
            EXPECT_EQ(b->IsActive(), b->language == "de") << b->language;

    // The same language again, from the settings that came back: stored, switched to and
    // announced again, panel closed.
    Advance(0.3);
    Tap("hud.language");
    Advance(0.3);
    Tap("language.de");
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(Selector().isOpen);

    // While closed a language button only clicks.
    sounds.clear();
    Advance(0.3);
    Tap("language.fr");
    EXPECT_EQ(prefs.GetString("Language"), "de");
    EXPECT_EQ(changes, 2);
}

}  // namespace
