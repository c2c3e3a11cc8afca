/*
 * Drives the UI with simulated pointer input and checks who receives each press: a control, the
 * board behind the UI, or a listener for presses outside it. The fixture's callbacks turn what
 * happens into records, namely counters for the board and for outside presses and a list of the
 * names of clicked buttons. Tests act through UiTestScene and then compare these records, which
 * add up over a test and so have to be cleared or sampled between cases. ScrollViewTest builds on
 * the same fixture and adds content taller than its viewport.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/UiTestScene.h"

namespace {

// The UI on a portrait screen with the board listening below it.
class UIEventSystemTest : public ::testing::Test {
protected:
    UIEventSystemTest() {
        // Whatever is not a Press counts as a release.
        board = ui.scene.AddPointerHandler(0, [this](const PointerEvent& e) {
            (e.kind == PointerEvent::Kind::Press ? boardPresses : boardReleases)++;
            return true;
        });
        outside = ui.events->OnPressOutsideUI.Subscribe([this](Vec2) { ++outsidePresses; });
    }

    Button* MakeButton(SceneObject& parent, const std::string& name, Rect r) {
        auto* b = UiTestScene::Box(parent, name, r).AddComponent<Button>();
        // The name is captured by copy, as the caller's string may be gone when a click comes. The
        // subscription is stored so that it lasts as long as the fixture, not just for this call.
        clickSubs.push_back(b->OnClick.Subscribe([this, name] { clicks.push_back(name); }));
        return b;
    }
    Button* MakeButton(const std::string& name, Rect r) {
        return MakeButton(ui.canvasObject, name, r);
    }

    UiTestScene ui;
    // Members are destroyed in reverse order, so these handles go before the ui they were made
    // from. Keep them declared after it.
    Subscription board, outside;
    std::vector<Subscription> clickSubs;
    std::vector<std::string> clicks;
    int boardPresses = 0, boardReleases = 0, outsidePresses = 0;
};

// Lies in the rectangle x 100..300, y 100..200 that the button tests use. kOutside is below the
// panels of 1080 by 960, where only the board is left to take a press.
const Vec2 kInButton{150.0f, 150.0f};
const Vec2 kOutside{600.0f, 1500.0f};

TEST_F(UIEventSystemTest, ButtonClicksOnReleaseOverItselfOnly) {
    struct Case {
        const char* name;
        std::vector<Vec2>
            path;  // press at the first point, move through the rest, release at the last
        size_t clicks;
    };
    const Case cases[] = {
        {"press and release on it", {kInButton, kInButton}, 1},
        {"released elsewhere", {kInButton, kOutside}, 0},
        {"pressed elsewhere", {kOutside, kInButton}, 0},
        {"left and came back", {kInButton, kOutside, kInButton}, 1},
    };
    Button* button = MakeButton("ok", {100, 100, 200, 100});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        ui.Press(c.path.front());
        EXPECT_TRUE(clicks.empty()) << "a press alone never clicks";
        EXPECT_EQ(button->IsPressed(), c.path.front() == kInButton);
        // Visits the middle points only. A path of two points makes no move at all, so its release
        // has to work from its own position.
        for (size_t i = 1; i + 1 < c.path.size(); ++i) ui.MoveTo(c.path[i]);
        ui.Release(c.path.back());
        EXPECT_EQ(clicks.size(), c.clicks);
        EXPECT_FALSE(button->IsPressed());
    }
}

TEST_F(UIEventSystemTest, PressOnBlockingPanelNeverReachesTheBoard) {
    // The panel has no control on it; covering the screen down to y 960 is enough to stop the
    // press. The second tap, at y 1500, is below it and reaches both the board and the outside
    // listener.
    ui.Box("panel", {0, 0, 1080, 960});
    ui.Tap({500, 500});
    EXPECT_EQ(boardPresses, 0);
    EXPECT_EQ(boardReleases, 0);
    EXPECT_EQ(outsidePresses, 0);

    ui.Tap({500, 1500});
    EXPECT_EQ(boardPresses, 1);
    EXPECT_EQ(boardReleases, 1);
    EXPECT_EQ(outsidePresses, 1);
}

TEST_F(UIEventSystemTest, NonBlockingGroupPassesThePressToWhatLiesBehind) {
    MakeButton("under", {100, 100, 200, 100});
    auto* group = ui.Box("overlay", {0, 0, 1080, 960}).AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;

    ui.Tap(kInButton);
    EXPECT_EQ(clicks, std::vector<std::string>{"under"});
    ui.Tap({500, 500});
    EXPECT_EQ(boardPresses, 1) << "nothing but the overlay there: the board gets it";

    // The overlay now swallows the press: the button behind it stays silent, and boardPresses
    // keeps the 1 from the tap before.
    group->blocksRaycasts = true;
    clicks.clear();
    ui.Tap(kInButton);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(boardPresses, 1);
}

TEST_F(UIEventSystemTest, NonInteractableButtonOrGroupGivesNoClickButKeepsThePress) {
    struct Case {
        bool groupInteractable, buttonInteractable;
        size_t clicks;
    };
    SceneObject& panel = ui.Box("panel", {0, 0, 1080, 960}, false);
    auto* group = panel.AddComponent<CanvasGroup>();
    Button* button = MakeButton(panel, "level", {100, 100, 200, 100});
    for (const Case c : {Case{true, true, 1}, Case{false, true, 0}, Case{true, false, 0}}) {
        SCOPED_TRACE(testing::Message() << c.groupInteractable << c.buttonInteractable);
        clicks.clear();
        group->interactable = c.groupInteractable;
        button->interactable = c.buttonInteractable;
        ui.Tap(kInButton);
        EXPECT_EQ(clicks.size(), c.clicks);
        // The tint has to be the disabled one exactly when no click is expected, so a disabled
        // group must also show on a button whose own flag is still true.
        EXPECT_EQ(button->CurrentTint() == button->disabledColor, c.clicks == 0);
    }
    // Checked after all three taps: a disabled button still stops the press, which would otherwise
    // go through to the board.
    EXPECT_EQ(boardPresses, 0);
}

TEST_F(UIEventSystemTest, RaycastTakesHigherSortOrderThenLaterSiblings) {
    SceneObject& top = UiTestScene::MakeCanvas(ui.scene);  // later in the scene, but...
    top.GetComponent<Canvas>()->sortOrder = -1;            // ...drawn below
    UiTestScene::Box(top, "low", {0, 0, 500, 500});
    ui.Box("first", {0, 0, 500, 500});
    ui.Box("second", {0, 0, 500, 500});
    EXPECT_EQ(ui.events->Raycast({10, 10})->gameObject().Name(), "second");
    // Only the sort order changes between the two raycasts, from -1 to 1, so the canvas's place in
    // the scene cannot be what decides.
    top.GetComponent<Canvas>()->sortOrder = 1;
    EXPECT_EQ(ui.events->Raycast({10, 10})->gameObject().Name(), "low");
    EXPECT_EQ(ui.events->Raycast({700, 700}), nullptr);
}

TEST_F(UIEventSystemTest, TheKnobTakesThePressWhereverItIsDrawn) {
    // A thin track, and a knob taller than it whose own image was built not to catch
    // presses; at either end half the knob stands past the track.
    SceneObject& track = ui.Box("volume", {100, 500, 500, 10});
    auto* slider = track.AddComponent<Slider>();
    SceneObject& knob = UiTestScene::Box(track, "knob", {0, 0, 46, 46});
    auto* knobRect = knob.GetComponent<RectTransform>();
    knobRect->pivot = {0.5f, 0.5f};
    knobRect->anchorMin = knobRect->anchorMax = {0.0f, 0.5f};
    knobRect->anchoredPosition = {};
    knob.GetComponent<Image>()->raycastTarget = false;
    slider->handleRect = knobRect;
    ui.scene.Frame(UiTestScene::kFrame);

    struct Case {
        float value;
        Vec2 grab;  // a point on the knob off the track
    };
    // The track spans x 100..600 and y 500..510, and the knob reaches 23 to each side of its
    // centre. At value 1 it covers x 577..623 and y 482..528, so {620, 485} is on the knob but off
    // the track. The other two points lie left of the track and below it.
    for (const Case c :
         {Case{1.0f, {600.0f + 20.0f, 505.0f - 20.0f}}, Case{0.0f, {100.0f - 20.0f, 505.0f}},
          Case{0.5f, {350.0f + 10.0f, 505.0f + 20.0f}}}) {
        SCOPED_TRACE(c.value);
        slider->SetValue(c.value);
        const int before = boardPresses;
        ui.Press(c.grab);
        // The release is at a quarter of the track, x 225, with no move before it. The value must
        // follow the pointer itself, with no offset kept from where on the knob it was grabbed.
        ui.Release({100.0f + 500.0f * 0.25f, 505.0f});
        EXPECT_NEAR(slider->Value(), 0.25f, 1e-5f);
        EXPECT_EQ(boardPresses, before);
    }
}

TEST_F(UIEventSystemTest, SliderFollowsTheDragAndReportsEveryRealChange) {
    SceneObject& track = ui.Box("volume", {100, 500, 500, 40});
    auto* slider = track.AddComponent<Slider>();
    slider->fillRect = UiTestScene::Box(track, "fill", {0, 0, 0, 40}).GetComponent<RectTransform>();
    std::vector<float> changes;
    auto sub = slider->OnValueChanged.Subscribe([&](float v) { changes.push_back(v); });
    // Turns a slider value into the screen point that stands for it: the track starts at x 100 and
    // is 500 wide, so 0.2 is at x 200.
    auto at = [](float value) { return Vec2{100.0f + 500.0f * value, 520.0f}; };

    ui.Press(at(0.2f));
    ui.MoveTo(at(0.7f));
    ui.Release(at(0.9f));  // moved and released in the same frame
    ui.MoveTo(at(0.1f));   // no longer held
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_NEAR(changes[0], 0.2f, 1e-5f);
    EXPECT_NEAR(changes[1], 0.7f, 1e-5f);
    EXPECT_NEAR(changes[2], 0.9f, 1e-5f);
    // The fill shows the value through its right anchor, a share of the track's width, not through
    // a size in units.
    EXPECT_NEAR(slider->fillRect->anchorMax.x, 0.9f, 1e-5f);
    EXPECT_EQ(boardPresses, 0);

    changes.clear();
    slider->SetValue(slider->Value());  // no real change
    slider->SetValueWithoutNotify(0.3f);
    EXPECT_TRUE(changes.empty());
    // The value is 0.3 by now, set without notice, so this is a real change and the first of three
    // reports. The press adds 0.75, and the release has a raw value of (900 - 100) / 500 = 1.6,
    // which is reported as 1.
    slider->SetValue(0.5f);
    ui.Press(at(0.75f));
    ui.Release({900, 520});  // dragged beyond the right end: clamps to 1
    EXPECT_EQ(changes, (std::vector<float>{0.5f, 0.75f, 1.0f}));

    slider->interactable = false;
    ui.Tap(at(0.0f));
    EXPECT_EQ(slider->Value(), 1.0f);
}

// Places content 2000 high in a viewport 800 high that starts at y 200, so the offset runs from 0
// to 1200. A child appears on screen at 200 plus its y in the content minus the offset, which is
// how the tests choose where to press.
class ScrollViewTest : public UIEventSystemTest {
protected:
    ScrollViewTest() {
        SceneObject& viewport = ui.Box("viewport", {0, 200, 1080, 800});
        view = viewport.AddComponent<ScrollView>();
        SceneObject& content = UiTestScene::Box(viewport, "content", {0, 0, 1080, 2000}, false);
        view->content = content.GetComponent<RectTransform>();
        MakeButton(content, "top", {100, 100, 200, 100});      // on screen at y 300..400
        MakeButton(content, "bottom", {100, 1500, 200, 100});  // below the viewport at first
    }
    ScrollView* view;
    const Vec2 topButton{200, 350};
};

TEST_F(ScrollViewTest, DragScrollsTheContentAndCancelsTheClick) {
    ui.Press(topButton);
    ui.MoveTo({200, 250});
    // The content follows the pointer by the full 100 pixels; the drag threshold is not taken off
    // the distance.
    EXPECT_FLOAT_EQ(view->Offset(), 100.0f);
    ui.Release({200, 150});
    EXPECT_FLOAT_EQ(view->Offset(), 200.0f);
    EXPECT_TRUE(clicks.empty());

    // topButton lies over the "top" button only while the offset is near 0, so the scroll has to
    // be undone before the second half.
    view->SetOffset(0.0f);
    ui.Press(topButton);
    ui.MoveTo(topButton + Vec2{0, 6});  // within the drag threshold
    ui.Release(topButton + Vec2{0, 6});
    EXPECT_EQ(clicks, std::vector<std::string>{"top"});
    EXPECT_FLOAT_EQ(view->Offset(), 0.0f);
}

TEST_F(ScrollViewTest, NeverScrollsPastEitherEnd) {
    // Each tuple is start y, end y and expected offset. Dragging down by 550 at the top would give
    // -550 and is held at 0; dragging up by 2900 stops at 2000 - 800 = 1200.
    for (const auto& [from, to, offset] :
         {std::tuple{350.0f, 900.0f, 0.0f}, {900.0f, -2000.0f, 1200.0f}}) {
        view->SetOffset(0.0f);
        ui.Press({200, from});
        ui.MoveTo({200, to});
        ui.Release({200, to});
        EXPECT_FLOAT_EQ(view->Offset(), offset);
    }
    EXPECT_FLOAT_EQ(view->MaxOffset(), 1200.0f);
    // The normalized position counts from the bottom: 0 at the largest offset and 1 at the top.
    EXPECT_FLOAT_EQ(view->VerticalNormalizedPosition(), 0.0f);
    view->SetVerticalNormalizedPosition(1.0f);
    EXPECT_FLOAT_EQ(view->Offset(), 0.0f);
}

TEST_F(ScrollViewTest, WheelScrollsTheViewUnderThePointer) {
    ui.scene.GetInput().MovePointer({540, 600});
    ui.scene.GetInput().Scroll(-2.0f);
    ui.scene.Frame(UiTestScene::kFrame);
    // A negative wheel step moves further down the content, so -2 adds twice the sensitivity to
    // the offset.
    EXPECT_FLOAT_EQ(view->Offset(), 2.0f * view->scrollSensitivity);

    ui.scene.GetInput().MovePointer({540, 1500});  // off the view
    ui.scene.GetInput().Scroll(-2.0f);
    ui.scene.Frame(UiTestScene::kFrame);
    // Same value as before: the second wheel step came with the pointer off the view and must not
    // be added.
    EXPECT_FLOAT_EQ(view->Offset(), 2.0f * view->scrollSensitivity);
}

TEST_F(ScrollViewTest, ContentOutsideTheViewportCannotBePressed) {
    ui.Tap({200, 1550});  // where "bottom" lies, clipped away
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(boardPresses, 1);

    // 200 + 1500 - 1200 puts the top edge of the button at y 500, inside the viewport, so the tap
    // at y 550 clicks it.
    view->SetOffset(1200.0f);  // "bottom" now at y 500..600
    ui.Tap({200, 550});
    EXPECT_EQ(clicks, std::vector<std::string>{"bottom"});
}

TEST_F(UIEventSystemTest, RichTextLinksClickOnPressAndReleaseOverTheSameLink) {
    // The estimated measurer: 11 px per character at size 20, lines 24 px tall.
    auto* label = ui.Box("legal", {100, 100, 1000, 100}, false).AddComponent<RichTextLabel>();
    label->fontSize = 20.0f;
    label->alignment = TextAnchor::UpperLeft;
    label->SetText("See <link=\"https://a\">terms</link> and <link=b>privacy</link>");
    ASSERT_EQ(label->DisplayText(), "See terms and privacy");
    // Gives the middle of character i on the first line, which spans y 100..124. Character 5 is at
    // x 100 + 11 * 5.5 = 160.5.
    auto charAt = [](int i) {
        return Vec2{100.0f + 11.0f * (static_cast<float>(i) + 0.5f), 110.0f};
    };
    std::vector<std::string> links;
    int labelClicks = 0;
    auto s1 = label->OnLinkClick.Subscribe([&](const std::string& id) { links.push_back(id); });
    auto s2 = label->OnClick.Subscribe([&](Vec2) { ++labelClicks; });

    struct Case {
        int pressChar, releaseChar;
        std::vector<std::string> links;
    };
    // In the display text "terms" is characters 4 to 8 and "privacy" 14 to 20. Character 11 is
    // plain text, and the last case goes from one link to the other, so neither of these reports a
    // link. The label's own OnClick still fires once in every case.
    for (const Case& c :
         {Case{5, 8, {"https://a"}}, Case{15, 20, {"b"}}, Case{11, 11, {}}, Case{5, 15, {}}}) {
        SCOPED_TRACE(testing::Message() << c.pressChar << "->" << c.releaseChar);
        links.clear();
        labelClicks = 0;
        ui.Press(charAt(c.pressChar));
        ui.Release(charAt(c.releaseChar));
        EXPECT_EQ(links, c.links);
        EXPECT_EQ(labelClicks, 1);
    }
}

TEST_F(UIEventSystemTest, CaptionWithoutLinksLeavesTheClickToItsButton) {
    SceneObject& play = ui.Box("play", {100, 100, 200, 100});
    clickSubs.push_back(
        play.AddComponent<Button>()->OnClick.Subscribe([this] { clicks.push_back("play"); }));
    // The caption covers the whole button and lies in front of it, so it would take the click if a
    // label without links caught presses.
    UiTestScene::Box(play, "caption", {0, 0, 200, 100}, false)
        .AddComponent<RichTextLabel>()
        ->SetText("Play");
    ui.Tap(kInButton);
    EXPECT_EQ(clicks, std::vector<std::string>{"play"});
}

TEST_F(UIEventSystemTest, WatchPressOutsideSeesPressesOutsideWhileTheRectExists) {
    SceneObject& menu = ui.Box("menu", {0, 0, 500, 500});
    std::vector<Vec2> seen;
    auto watch = ui.events->WatchPressOutside(*menu.GetComponent<RectTransform>(),
                                              [&](Vec2 p) { seen.push_back(p); });
    ui.Tap({100, 100});
    ui.Tap(kOutside);
    EXPECT_EQ(seen, std::vector<Vec2>{kOutside});
    // The watch handle is still held here, so it is the end of the rectangle that must stop the
    // calls. menu must not be used after the frame below.
    menu.Destroy();
    ui.scene.Frame(UiTestScene::kFrame);
    ui.Tap(kOutside);
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(UIEventSystemTest, DisabledSystemLeavesEveryPressToTheBoard) {
    MakeButton("ok", {100, 100, 200, 100});
    ui.events->SetEnabled(false);
    ui.Tap(kInButton);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(boardPresses, 1);
    // Switching the system back on gives the same point to the button again, so the board's count
    // stays at 1 from the first tap.
    ui.events->SetEnabled(true);
    ui.Tap(kInButton);
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(boardPresses, 1);
}

}  // namespace
