#include "app/Screens.h"

#include <string>

#include "app/ControlIds.h"
#include "app/screens/PanelKit.h"
#include "board/CanvasGroupExtensions.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ControlId.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "services/QM_GDPR.h"
#include "ui/ClickAction.h"
#include "ui/Intro.h"
#include "ui/LevelSelector.h"
#include "ui/Loading.h"
#include "ui/LocalizedLabel.h"
#include "ui/MenuKeys.h"
#include "ui/Outro.h"
#include "ui/SettingsMenu.h"
#include "ui/UIManager.h"

using Quillmoor::GDPR::QM_GDPR;

namespace {

// The palette: a night-blue board room with a gold accent.
constexpr ColorRGBA kBackdrop{0.07f, 0.09f, 0.14f, 1.0f};
constexpr ColorRGBA kCard{0.15f, 0.18f, 0.25f, 1.0f};
constexpr ColorRGBA kCardSoft{0.15f, 0.18f, 0.25f, 0.88f};
constexpr ColorRGBA kGold{0.93f, 0.75f, 0.35f, 1.0f};
constexpr ColorRGBA kInk{0.96f, 0.95f, 0.91f, 1.0f};
constexpr ColorRGBA kMuted{0.72f, 0.75f, 0.82f, 1.0f};
constexpr ColorRGBA kDim{0.0f, 0.0f, 0.0f, 0.65f};

const Vec2 kCenter{0.5f, 0.5f};
const Vec2 kTop{0.5f, 0.0f};
const Vec2 kBottom{0.5f, 1.0f};

struct Place {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position;
    Vec2 size{100.0f, 100.0f};
};

RectTransform& AddRect(SceneObject& object, const Place& p) {
    auto* rt = object.AddComponent<RectTransform>();
    rt->SetAnchors(p.anchor, p.anchor);
    rt->pivot = p.pivot;
    rt->anchoredPosition = p.position;
    rt->sizeDelta = p.size;
    return *rt;
}

SceneObject& Stretched(SceneObject& parent, const std::string& name) {
    SceneObject& o = parent.CreateChild(name);
    o.AddComponent<RectTransform>()->Stretch();
    return o;
}

Image& AddImage(SceneObject& object, ColorRGBA color, float radius = 0.0f,
                bool catchesPresses = true) {
    auto* img = object.AddComponent<Image>();
    img->color = color;
    img->cornerRadius = radius;
    img->raycastTarget = catchesPresses;
    return *img;
}

template <class L = Label>
L& AddText(SceneObject& parent, const std::string& name, const Place& place, float fontSize,
           ColorRGBA color, bool bold, const std::string& key) {
    SceneObject& o = parent.CreateChild(name);
    AddRect(o, place);
    auto* label = o.AddComponent<L>();
    label->fontSize = fontSize;
    label->color = color;
    label->bold = bold;
    label->raycastTarget = false;
    // Translations run longer or shorter: shrink rather than leave the rectangle.
    label->minFontSize = fontSize * 0.6f;
    if (!key.empty()) o.AddComponent<LocalizedLabel>()->key = key;
    return *label;
}

// A group that starts invisible and lets presses through until something fades it in.
CanvasGroup& HiddenGroup(SceneObject& object) {
    auto* g = object.AddComponent<CanvasGroup>();
    CanvasGroupExtensions::Hide(*g);
    return *g;
}

// A whole-screen click target: no hover or press tint on a backdrop.
Button& ScreenButton(SceneObject& object, const char* id) {
    auto* b = object.AddComponent<Button>();
    b->highlightedColor = ColorRGBA::White();
    b->pressedColor = ColorRGBA::White();
    object.AddComponent<ControlId>(id);
    return *b;
}

Button& PillButton(SceneObject& parent, const std::string& name, const char* id, const Place& place,
                   ColorRGBA fill, ColorRGBA textColor, float fontSize, const std::string& key) {
    SceneObject& o = parent.CreateChild(name);
    AddRect(o, place);
    AddImage(o, fill, place.size.y * 0.5f);
    auto* b = o.AddComponent<Button>();
    o.AddComponent<ControlId>(id);
    Label& text =
        AddText(o, "Text", {kCenter, kCenter, {}, place.size}, fontSize, textColor, true, key);
    auto* textRect = text.gameObject().GetComponent<RectTransform>();
    textRect->Stretch();
    // Clear of the rounded ends.
    textRect->sizeDelta = {-place.size.y * 0.5f, -8.0f};
    return *b;
}

// A round icon button in a top corner of the HUD, level with the level label. Slot 0 is
// at the screen's edge, slot 1 next to it towards the label.
Button& CornerButton(SceneObject& parent, const std::string& name, const char* id,
                     const char* glyph, bool right, int slot) {
    const float size = 112.0f, margin = 32.0f, gap = 16.0f;
    const float x = margin + static_cast<float>(slot) * (size + gap);
    const Vec2 anchor{right ? 1.0f : 0.0f, 0.0f};
    SceneObject& o = parent.CreateChild(name);
    AddRect(o, {anchor, anchor, {right ? -x : x, 48.0f}, {size, size}});
    AddImage(o, kCardSoft, size * 0.5f);
    auto* b = o.AddComponent<Button>();
    o.AddComponent<ControlId>(id);
    SceneObject& icon = o.CreateChild("Icon");
    AddRect(icon, {kCenter, kCenter, {}, {size * 0.5f, size * 0.5f}});
    AddImage(icon, kInk, 0.0f, false).sprite = glyph;
    return *b;
}

Canvas& MakeCanvas(SceneObject& parent, const std::string& name, int sortOrder) {
    SceneObject& o = parent.CreateChild(name);
    auto* c = o.AddComponent<Canvas>();
    c->sortOrder = sortOrder;
    return *c;
}

HudPanel BuildHud(SceneObject& canvas) {
    HudPanel hud;
    SceneObject& root = Stretched(canvas, "Hud");
    hud.group = root.AddComponent<CanvasGroup>();

    SceneObject& pill = root.CreateChild("LevelPill");
    AddRect(pill, {kTop, kTop, {0.0f, 48.0f}, {520.0f, 112.0f}});
    AddImage(pill, kCardSoft, 56.0f, false);
    hud.levelInfo = &AddText<RichTextLabel>(pill, "LevelInfo", {}, 56.0f, kInk, true, "");
    hud.levelInfo->gameObject().GetComponent<RectTransform>()->Stretch();

    const float y = -56.0f;
    const Vec2 size{290.0f, 120.0f};
    hud.undoButton =
        &PillButton(root, "Undo", ControlIds::kHudUndo, {kBottom, kBottom, {-315.0f, y}, size},
                    kCardSoft, kInk, 40.0f, "hud_undo");
    hud.restartButton =
        &PillButton(root, "Restart", ControlIds::kHudRestart, {kBottom, kBottom, {0.0f, y}, size},
                    kCardSoft, kInk, 40.0f, "hud_restart");
    hud.redoButton =
        &PillButton(root, "Redo", ControlIds::kHudRedo, {kBottom, kBottom, {315.0f, y}, size},
                    kCardSoft, kInk, 40.0f, "hud_redo");
    hud.levelsButton = &CornerButton(root, "Levels", ControlIds::kHudLevels, "\u25A6", false, 0);
    hud.settingsButton =
        &CornerButton(root, "Settings", ControlIds::kHudSettings, "\u2699", false, 1);
    return hud;
}

LoadingPanel BuildLoading(SceneObject& canvas) {
    LoadingPanel panel;
    SceneObject& root = Stretched(canvas, "Loading");
    AddImage(root, kBackdrop);  // covers the board and keeps presses off it while shown
    panel.group = &HiddenGroup(root);

    SceneObject& card = root.CreateChild("Card");
    panel.growing = &AddRect(card, {kCenter, kCenter, {}, {380.0f, 380.0f}});
    AddImage(card, kCard, 56.0f);
    AddText(card, "Caption", {kTop, kTop, {0.0f, 40.0f}, {340.0f, 70.0f}}, 44.0f, kMuted, false,
            "loading_caption");
    panel.levelLabel = &AddText(card, "Number", {kCenter, kCenter, {0.0f, 30.0f}, {340.0f, 220.0f}},
                                170.0f, kGold, true, "");

    panel.loading = root.AddComponent<Loading>();
    panel.loading->CanvasComponent = panel.group;
    panel.loading->FieldLabel = panel.levelLabel;
    panel.loading->loadingTransform = panel.growing;
    return panel;
}

IntroScreen BuildIntro(SceneObject& canvas) {
    IntroScreen screen;
    SceneObject& root = Stretched(canvas, "Intro");
    AddImage(root, kBackdrop);
    screen.group = &HiddenGroup(root);
    screen.button = &ScreenButton(root, ControlIds::kIntro);

    SceneObject& badge = root.CreateChild("Logo");
    AddRect(badge, {kCenter, kCenter, {0.0f, -300.0f}, {280.0f, 280.0f}});
    screen.logo = &AddImage(badge, kGold, 140.0f);
    Label& crown = AddText(badge, "Crown", {}, 190.0f, kBackdrop, false, "");
    crown.gameObject().GetComponent<RectTransform>()->Stretch();
    crown.SetText("\u2654");

    screen.title = &AddText(root, "Title", {kCenter, kCenter, {0.0f, -40.0f}, {960.0f, 170.0f}},
                            128.0f, kInk, true, "intro_title");
    screen.subtitle = &AddText(root, "Subtitle", {kCenter, kCenter, {0.0f, 90.0f}, {900.0f, 90.0f}},
                               46.0f, kMuted, false, "intro_tagline");
    AddText(root, "Hint", {kBottom, kBottom, {0.0f, -140.0f}, {800.0f, 70.0f}}, 36.0f, kGold, false,
            "intro_tap_to_start");

    screen.intro = root.AddComponent<Intro>();
    screen.intro->container = screen.group;
    screen.intro->logo = screen.logo;
    ObjectRef<Intro> intro(screen.intro);
    ClickAction::Bind(*screen.button, [intro] {
        if (Intro* i = intro.Get()) i->OnClick();
    });
    return screen;
}

ConsentPanel BuildConsent(SceneObject& canvas) {
    ConsentPanel panel;
    SceneObject& root = Stretched(canvas, "Consent");
    AddImage(root, kDim);  // the board stays dimly visible behind the question
    panel.group = &HiddenGroup(root);

    // The card carries QM_GDPR and removes itself on acceptance; the dimmed backdrop then
    // fades out on its own.
    SceneObject& card = root.CreateChild("ConsentCard");
    AddRect(card, {kCenter, kCenter, {}, {900.0f, 760.0f}});
    AddImage(card, kCard, 44.0f);
    AddText(card, "Title", {kTop, kTop, {0.0f, 56.0f}, {800.0f, 90.0f}}, 60.0f, kInk, true,
            "consent_title");
    panel.text = &AddText(card, "Text", {kTop, kTop, {0.0f, 176.0f}, {780.0f, 340.0f}}, 38.0f,
                          kMuted, false, "consent_text");
    panel.acceptButton = &PillButton(card, "Accept", ControlIds::kConsentAccept,
                                     {kBottom, kBottom, {0.0f, -64.0f}, {480.0f, 124.0f}}, kGold,
                                     kBackdrop, 46.0f, "consent_accept");
    panel.gdpr = card.AddComponent<QM_GDPR>();
    panel.gdpr->acceptButton = panel.acceptButton;
    return panel;
}

OutroScreen BuildOutro(SceneObject& canvas) {
    OutroScreen screen;
    SceneObject& root = Stretched(canvas, "Outro");
    AddImage(root, kBackdrop);
    screen.group = &HiddenGroup(root);
    screen.button = &ScreenButton(root, ControlIds::kOutro);

    Label& crown = AddText(root, "Crown", {kCenter, kCenter, {0.0f, -280.0f}, {300.0f, 260.0f}},
                           220.0f, kGold, false, "");
    crown.SetText("\u2654");
    AddText(root, "Title", {kCenter, kCenter, {0.0f, -40.0f}, {960.0f, 150.0f}}, 104.0f, kInk, true,
            "outro_title");
    screen.text = &AddText(root, "Text", {kCenter, kCenter, {0.0f, 90.0f}, {900.0f, 110.0f}}, 46.0f,
                           kMuted, false, "outro_text");
    AddText(root, "Hint", {kBottom, kBottom, {0.0f, -140.0f}, {800.0f, 70.0f}}, 36.0f, kGold, false,
            "outro_tap_to_play_again");

    screen.outro = root.AddComponent<Outro>();
    screen.outro->container = screen.group;
    ObjectRef<Outro> outro(screen.outro);
    ClickAction::Bind(*screen.button, [outro] {
        if (Outro* o = outro.Get()) o->OnClick();
    });
    return screen;
}

}  // namespace

Screens BuildScreens(SceneObject& root) {
    Screens s;
    root.GetScene().Build([&] {
        s.root = &root.CreateChild("Screens");
        s.hudCanvas = &MakeCanvas(*s.root, "HudCanvas", Screens::kHudSortOrder);
        s.hud = BuildHud(s.hudCanvas->gameObject());

        s.menuCanvas = &MakeCanvas(*s.root, "MenuCanvas", Screens::kMenuSortOrder);
        s.levels = BuildLevelSelector(s.menuCanvas->gameObject());
        s.settings =
            BuildSettingsMenu(s.menuCanvas->gameObject(),
                              s.hud.settingsButton->gameObject().GetComponent<RectTransform>());

        s.overlayCanvas = &MakeCanvas(*s.root, "OverlayCanvas", Screens::kOverlaySortOrder);
        SceneObject& overlay = s.overlayCanvas->gameObject();
        // Later siblings draw on top: the intro covers the outro, consent covers both.
        s.loading = BuildLoading(overlay);
        s.outro = BuildOutro(overlay);
        s.intro = BuildIntro(overlay);
        s.consent = BuildConsent(overlay);
        s.intro.intro->gdprContainer = s.consent.group;

        // The language is picked from the settings menu: its row closes the menu and opens
        // the language panel. Before the UI manager: the language is applied on the
        // selector's first frame, which the manager's first frame then finds in place.
        panel::Row languageRow =
            panel::AddRow(*s.settings.list, "LanguageRow", ControlIds::kHudLanguage, "\u2691",
                          "settings_language");
        AddText(*languageRow.object, "Current",
                {{1.0f, 0.5f}, {1.0f, 0.5f}, {-40.0f, 0.0f}, {230.0f, 80.0f}}, 38.0f, kGold, true,
                "language_current")
            .alignment = TextAnchor::MiddleRight;
        languageRow.object->FindChild("Current")->GetComponent<RectTransform>()->pivot = {1.0f,
                                                                                          0.5f};
        ObjectRef<SettingsMenu> settingsMenu(s.settings.menu);
        ClickAction::Bind(*languageRow.button, [settingsMenu] {
            if (SettingsMenu* m = settingsMenu.Get()) m->SetIsOpen(false);
        });
        s.language = BuildLanguagePanel(s.menuCanvas->gameObject(), languageRow.button);

        // Its own object: the manager becomes a root object when it wakes, and must not
        // take a canvas with it.
        SceneObject& manager = s.root->CreateChild("UIManager");
        s.uiManager = manager.AddComponent<UIManager>();
        s.uiManager->uiCanvasGroup = s.hud.group;
        s.uiManager->levelInfo = s.hud.levelInfo;
        s.uiManager->loadingPanel = s.loading.loading;
        s.uiManager->levelTxtKey = "level_label";
        s.uiManager->settingsMenu = s.settings.menu;
        ObjectRef<UIManager> ui(s.uiManager);
        ClickAction::Bind(*s.hud.settingsButton, [ui] {
            if (UIManager* u = ui.Get()) u->ToggleMenuStatus();
        });
        auto* keys = manager.AddComponent<MenuKeys>();
        keys->levelSelector = s.levels.selector;
        keys->settingsMenu = s.settings.menu;
        keys->fullscreenToggle = s.settings.fullscreen;
        ObjectRef<LevelSelector> selector(s.levels.selector);
        ClickAction::Bind(*s.hud.levelsButton, [selector] {
            if (LevelSelector* l = selector.Get()) l->ToggleLevelSelector();
        });
    });
    return s;
}
