// My levels with a long list, in the built game scene: the rows a player cannot reach next
// are switched off, and the keyboard still walks every row in order.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/ui/ControlId.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "play/GameSceneFixture.h"
#include "play/KeyboardPlay.h"
#include "screens/editor/LevelEditorView.h"
#include "screens/editor/controller/LevelEditor.h"

namespace {

constexpr int kLevels = 24;
// Six rows fit the view at 1280 x 720; two spare on either side, the first and the last.
constexpr std::size_t kMostRowsOn = 14;

class MyLevelsList : public GameSceneFixture {
protected:
    void SetUp() override {
        std::string where =
            (std::filesystem::temp_directory_path() / "kingsway-mylevels-XXXXXX").string();
        ASSERT_NE(mkdtemp(where.data()), nullptr);
        folder_ = where;
        std::string json = R"({"version": 1, "nextId": )" + std::to_string(kLevels + 1) +
                           R"(, "levels": [)";
        for (int i = 1; i <= kLevels; ++i)
            json += (i > 1 ? "," : "") + std::string(R"({"id": )") + std::to_string(i) +
                    R"(, "name": "Level )" + std::to_string(i) + R"(", "board": "kxt\n.r."})";
        // One the list cannot hold: the message line names it when the list opens.
        json += R"(, {"id": 99, "name": "Shouting", "board": "KXT"})";
        std::ofstream(folder_ / "mylevels.json") << json << "]}";
        settingsFolder = folder_;
        Build(R"({"levels": [{"id": 1, "board": "kt"}]})");
        scene().Find("OverlayCanvas")->SetActive(false);  // no title screen
        LevelEditor::Instance->OpenMine();
        Advance(0.5);
        keys = KeyboardPlay::Instance;
        ASSERT_NE(keys, nullptr);
        mine_ = scene().Find("MyLevels");
        ASSERT_NE(mine_, nullptr);
        scroll = mine_->GetComponentInChildren<ScrollView>(true);
        ASSERT_NE(scroll, nullptr);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    void Key(::Key key, KeyModifiers modifiers = {}) {
        scene().GetInput().PressKey(key, modifiers);
        Frame();
        scene().GetInput().ReleaseKey(key);
        Frame();
    }
    // The rows built so far, on or off.
    std::vector<MyLevelRow*> Rows() const { return mine_->GetComponentsInChildren<MyLevelRow>(true); }
    std::size_t RowsSwitchedOn() const {
        std::size_t on = 0;
        for (const MyLevelRow* r : Rows()) on += r->gameObject().ActiveSelf() ? 1 : 0;
        return on;
    }
    bool On(std::size_t index) const {
        for (const MyLevelRow* r : Rows())
            if (r->index == index) return r->gameObject().ActiveSelf();
        return false;
    }
    std::string FocusedId() const {
        const ControlId* c = keys->Focused();
        return c != nullptr ? c->id : std::string("none");
    }
    // The focused control lies whole inside the list's view (or is not in the list).
    bool FocusedInView() const {
        const ControlId* c = keys->Focused();
        if (c == nullptr || c->id.rfind("mylevels.", 0) != 0 || c->id == "mylevels.new" ||
            c->id == "mylevels.paste" || c->id == "mylevels.close")
            return true;
        const Rect view = scroll->gameObject().GetComponent<RectTransform>()->ScreenRect();
        const Rect r = c->gameObject().GetComponent<RectTransform>()->ScreenRect();
        return r.y >= view.y && r.y + r.height <= view.y + view.height;
    }
    static std::vector<std::string> Stops() {
        std::vector<std::string> out = {"mylevels.new", "mylevels.paste", "mylevels.close"};
        for (int i = 1; i <= kLevels; ++i)
            for (const char* what : {"play", "edit", "rename", "code", "delete"})
                out.push_back(std::string("mylevels.") + what + "." + std::to_string(i));
        return out;
    }

    KeyboardPlay* keys = nullptr;
    ScrollView* scroll = nullptr;
    SceneObject* mine_ = nullptr;

private:
    std::filesystem::path folder_;
};

}  // namespace

TEST_F(MyLevelsList, OnlyTheRowsInReachAreSwitchedOn) {
    EXPECT_LE(RowsSwitchedOn(), kMostRowsOn);
    EXPECT_TRUE(On(0));
    EXPECT_TRUE(On(kLevels - 1));
    // Scrolled to the middle by the wheel: the rows there come on, those at the top go off.
    scroll->SetOffset(scroll->MaxOffset() / 2.0f);
    Frame();
    EXPECT_LE(RowsSwitchedOn(), kMostRowsOn);
    const Rect view = scroll->gameObject().GetComponent<RectTransform>()->ScreenRect();
    const Rect top = scroll->content.Get()->ScreenRect();
    const float step = top.height / static_cast<float>(kLevels);
    std::size_t inView = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(kLevels); ++i) {
        const float y = top.y + step * static_cast<float>(i);
        if (y + step > view.y && y < view.y + view.height) {
            EXPECT_TRUE(On(i)) << i << " is in view";
            ++inView;
        }
    }
    EXPECT_GE(inView, 5u);
    EXPECT_FALSE(On(2));
    // Closed, none of them costs anything.
    LevelEditor::Instance->CloseMine();
    Advance(0.5);
    EXPECT_EQ(RowsSwitchedOn(), 0u);
}

TEST_F(MyLevelsList, TabAndShiftTabVisitEveryRowInOrderAndScrollItIntoView) {
    const std::vector<std::string> stops = Stops();
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < stops.size(); ++i) {
        Key(Key::Tab);
        seen.push_back(FocusedId());
        EXPECT_TRUE(FocusedInView()) << seen.back();
        EXPECT_LE(RowsSwitchedOn(), kMostRowsOn) << seen.back();
    }
    EXPECT_EQ(seen, stops);
    std::vector<std::string> back;
    for (std::size_t i = 0; i < stops.size(); ++i) {
        back.push_back(FocusedId());
        Key(Key::Tab, {.shift = true});
        EXPECT_TRUE(FocusedInView()) << FocusedId();
    }
    EXPECT_EQ(back, std::vector<std::string>(stops.rbegin(), stops.rend()));
}

TEST_F(MyLevelsList, TheArrowsWalkDownTheRowsAndTheFocusSurvivesTheWheel) {
    for (int i = 0; i < 4; ++i) Key(Key::Tab);
    ASSERT_EQ(FocusedId(), "mylevels.play.1");
    for (int i = 2; i <= kLevels; ++i) {
        Key(Key::Down);
        ASSERT_EQ(FocusedId(), "mylevels.play." + std::to_string(i));
        EXPECT_TRUE(FocusedInView()) << i;
    }
    // Wheeled back to the top, the focused last row stays focused, and the next Shift+Tab
    // goes on from it.
    scroll->SetOffset(0.0f);
    Frame();
    EXPECT_EQ(FocusedId(), "mylevels.play." + std::to_string(kLevels));
    Key(Key::Tab, {.shift = true});
    EXPECT_EQ(FocusedId(), "mylevels.delete." + std::to_string(kLevels - 1));
    EXPECT_TRUE(FocusedInView());
    // Past the last stop and in again from the top of the card, the list scrolled to the
    // bottom: Tab still enters it at the first row.
    for (int i = 0; i < 7 && FocusedId() != "none"; ++i) Key(Key::Tab);
    ASSERT_EQ(FocusedId(), "none");
    scroll->SetOffset(scroll->MaxOffset());
    Frame();
    EXPECT_FALSE(On(3));
    for (int i = 0; i < 3; ++i) Key(Key::Tab);
    ASSERT_EQ(FocusedId(), "mylevels.close");
    Key(Key::Tab);
    EXPECT_EQ(FocusedId(), "mylevels.play.1");
    EXPECT_TRUE(FocusedInView());
}

// On a wide and on a tall screen (a phone held upright), every row in view and each of its
// buttons lie inside the window, inside the list's view, and clear of one another, with
// captions large enough to read.
TEST_F(MyLevelsList, EveryRowAndItsButtonsFitTheScreenWithoutOverlapping) {
    for (const Vec2 size : {Vec2{1280.0f, 720.0f}, Vec2{540.0f, 960.0f}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(size.x)) + " x " +
                     std::to_string(static_cast<int>(size.y)));
        scene().SetScreenSize(size);
        Advance(0.3);
        const Rect screen{0.0f, 0.0f, size.x, size.y};
        const Rect view = scroll->gameObject().GetComponent<RectTransform>()->ScreenRect();
        EXPECT_TRUE(screen.Contains({view.x, view.y}) &&
                    screen.Contains({view.Right() - 0.5f, view.Bottom() - 0.5f}));
        auto inside = [](const Rect& outer, const Rect& r) {
            return r.x >= outer.x - 0.5f && r.y >= outer.y - 0.5f &&
                   r.Right() <= outer.Right() + 0.5f && r.Bottom() <= outer.Bottom() + 0.5f;
        };
        auto apart = [](const Rect& a, const Rect& b) {
            return a.Right() <= b.x + 0.5f || b.Right() <= a.x + 0.5f ||
                   a.Bottom() <= b.y + 0.5f || b.Bottom() <= a.y + 0.5f;
        };
        std::vector<Rect> rowRects;
        std::size_t checked = 0;
        for (const MyLevelRow* r : Rows()) {
            if (!r->gameObject().ActiveSelf()) continue;
            const Rect row = r->gameObject().GetComponent<RectTransform>()->ScreenRect();
            if (!inside(view, row)) continue;  // partly scrolled out: clipped by the view
            ++checked;
            for (const Rect& other : rowRects) EXPECT_TRUE(apart(row, other)) << r->index;
            rowRects.push_back(row);
            std::vector<std::pair<std::string, Rect>> parts;
            for (const Label* text : {r->name, r->stars, r->best})
                parts.emplace_back(text->gameObject().Name(),
                                   text->gameObject().GetComponent<RectTransform>()->ScreenRect());
            for (const SceneObject* button : {r->play, r->edit, r->rename, r->code, r->remove}) {
                parts.emplace_back(button->Name(), button->GetComponent<RectTransform>()->ScreenRect());
                const Label* caption = button->GetComponentInChildren<Label>();
                ASSERT_NE(caption, nullptr);
                EXPECT_GE(caption->ScreenFontSize(), 12.0f) << button->Name();
            }
            for (std::size_t a = 0; a < parts.size(); ++a) {
                EXPECT_TRUE(inside(screen, parts[a].second)) << r->index << " " << parts[a].first;
                EXPECT_TRUE(inside(row, parts[a].second)) << r->index << " " << parts[a].first;
                for (std::size_t b = a + 1; b < parts.size(); ++b)
                    EXPECT_TRUE(apart(parts[a].second, parts[b].second))
                        << r->index << " " << parts[a].first << " over " << parts[b].first;
            }
        }
        EXPECT_GE(checked, 3u);
        // The message line (here the long words about the level kept aside) stays on the
        // card, under the list, every line of it inside its place.
        const MyLevelsView* mineView = mine_->GetComponent<MyLevelsView>();
        ASSERT_NE(mineView, nullptr);
        ASSERT_NE(mineView->status, nullptr);
        const Label& status = *mineView->status;
        EXPECT_NE(status.Text().find("Shouting"), std::string::npos) << status.Text();
        const Rect place = status.gameObject().GetComponent<RectTransform>()->ScreenRect();
        EXPECT_TRUE(inside(mineView->card->ScreenRect(), place));
        EXPECT_TRUE(apart(view, place));
        for (const TextLine& line : status.Lines()) EXPECT_TRUE(inside(place, line.rect));
        EXPECT_GE(status.ScreenFontSize(), 10.0f);
    }
}
