/*
 * Checks keyboard focus, the opacity of cards and panels, and the music slider's knob on a fully
 * built game scene. Start prepares the level, Key and the tap helper send input with frames in
 * between, and Find fetches a panel's component from the scene's roots. The cover tests open no
 * panel: they read the colour and rectangle of the images as built. The focus and slider tests
 * instead drive real input and read the state that results.
 */
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ControlId.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "play/GameSceneFixture.h"
#include "play/KeyboardPlay.h"
#include "screens/language/LanguageSelector.h"
#include "screens/levels/LevelSelector.h"
#include "screens/hud/SolvedMoment.h"

namespace {

// Each line is a row and y counts downwards from 0, so the r opening the third line stands at (0,
// 2), where the focus test expects the cursor.
const char* const kLevels = R"({"levels": [{"id": 1, "board": "kxt\nxxa\nraa"}]})";

class FocusAndCoverTest : public GameSceneFixture {
protected:
    void Start() {
        Build(kLevels);
        Load(1);
        game().gameplayEnabled = true;
        scene().Find("OverlayCanvas")->SetActive(false);  // no title screen over the board
        Frame();
    }
    // Press and release each get a frame, so one call counts as one full keystroke.
    void Key(Key key) {
        scene().GetInput().PressKey(key);
        Frame();
        scene().GetInput().ReleaseKey(key);
        Frame();
    }
    template <class T>
    T* Find() {
        // Returns the first match in root order, or nullptr when no root has one, so callers
        // assert before using it.
        for (size_t i = 0; i < scene().RootCount(); ++i)
            if (T* t = scene().Root(i).GetComponentInChildren<T>(true)) return t;
        return nullptr;
    }
};

}  // namespace

TEST_F(FocusAndCoverTest, TabComesBackToTheBoardAndTheBoardShowsItsCursor) {
    Start();
    KeyboardPlay& keys = *KeyboardPlay::Instance;
    // Counted before the first Tab: with N controls, N presses must each land on a control and
    // press N + 1 must return to the board.
    const size_t controls = keys.FocusableControls().size();
    ASSERT_GT(controls, 0u);
    for (size_t i = 0; i < controls; ++i) {
        Key(Key::Tab);
        EXPECT_NE(keys.Focused(), nullptr) << i;
    }
    // With the last control focused the board has no cursor, so the focus is never shown in both
    // places.
    EXPECT_FALSE(keys.Cursor().has_value());
    Key(Key::Tab);  // past the last control: the board's stop
    EXPECT_EQ(keys.Focused(), nullptr);
    ASSERT_TRUE(keys.Cursor().has_value()) << "the board's focus is shown by its cursor";
    EXPECT_EQ(*keys.Cursor(), Vec2(0.0f, 2.0f));  // on the rook, the piece to play
}

TEST_F(FocusAndCoverTest, NoTextReadsThroughTheCardsOverTheHud) {
    Start();
    // The level selector's card and the solved card stand over the HUD's texts; around the
    // selector's card the HUD is dimmed all but out.
    LevelSelector* selector = Find<LevelSelector>();
    SolvedMoment* solved = Find<SolvedMoment>();
    ASSERT_NE(selector, nullptr);
    ASSERT_NE(solved, nullptr);
    for (SceneObject* card :
         {&selector->levelSelectorTransform->gameObject(), &solved->group->gameObject()}) {
        SCOPED_TRACE(card->Name());
        const Image* image = card->GetComponent<Image>();
        ASSERT_NE(image, nullptr);
        // Full opacity with a little room for float rounding.
        EXPECT_GE(image->color.a, 0.999f);
    }
    const Image* dim = selector->canvasGroup->gameObject().GetComponent<Image>();
    ASSERT_NE(dim, nullptr);
    // At 0.85 no more than 15% of what lies beneath comes through.
    EXPECT_GE(dim->color.a, 0.85f);
}

// The panels that take the whole screen (the level selector, the language panel, My levels)
// stand on a cover through which nothing of the HUD or the board reads: not the level's
// heading, not the moves line.
TEST_F(FocusAndCoverTest, NothingReadsThroughTheFullScreenPanels) {
    Start();
    LevelSelector* selector = Find<LevelSelector>();
    LanguageSelector* language = Find<LanguageSelector>();
    ASSERT_NE(selector, nullptr);
    ASSERT_NE(language, nullptr);
    SceneObject* mine = scene().Find("MyLevels");
    ASSERT_NE(mine, nullptr);
    for (SceneObject* backdrop : {&selector->canvasGroup->gameObject(),
                                  &language->canvasGroup->gameObject(), mine}) {
        SCOPED_TRACE(backdrop->Name());
        const Image* image = backdrop->GetComponent<Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_GE(image->color.a, 0.999f);
        const Rect r = backdrop->GetComponent<RectTransform>()->ScreenRect();
        const Vec2 screen = scene().ScreenSize();
        // The rectangle is axis-aligned, so holding two opposite corners of the screen means it
        // holds the whole screen.
        EXPECT_TRUE(r.Contains({0.0f, 0.0f}) && r.Contains(screen)) << "it spans the screen";
    }
}

TEST_F(FocusAndCoverTest, TheMusicKnobAtFullVolumeTakesAPressOnItsRightHalf) {
    Start();
    // The half second after the release gives a panel time to open before the next tap looks up a
    // control in it.
    auto tap = [&](const char* id) {
        const Vec2 at = ControlId::Find(scene(), id)->ScreenCenter();
        scene().GetInput().PressPointer(at);
        Frame();
        scene().GetInput().ReleasePointer(at);
        Advance(0.5);
    };
    // The order matters: the sound panel is reached through the settings.
    tap("hud.settings");
    tap("sound.toggle");
    Slider* slider = ControlId::Find(scene(), "slider.music")->gameObject().GetComponent<Slider>();
    ASSERT_NE(slider, nullptr);
    ASSERT_FLOAT_EQ(slider->Value(), 1.0f);  // the default
    const Rect knob = slider->handleRect->ScreenRect();
    const Rect track = slider->gameObject().GetComponent<RectTransform>()->ScreenRect();
    // Without this overhang the press below would land on the track as well, and would not show
    // that the knob itself takes it.
    ASSERT_GT(knob.x + knob.width, track.x + track.width) << "half the knob stands past the track";
    Input& in = scene().GetInput();
    // Three pixels inside the knob's right edge, level with its middle.
    in.PressPointer({knob.x + knob.width - 3.0f, knob.Center().y});
    Frame();
    in.MovePointer(track.Center());
    Frame();
    in.ReleasePointer(track.Center());
    Frame();
    // The drag ends at the track's centre, so the value must be near one half; had the press
    // missed the knob, it would have stayed at 1.
    EXPECT_NEAR(slider->Value(), 0.5f, 0.02f);
}
