#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/UiTestScene.h"

namespace {

// With the estimated measurer a character is 0.55 font sizes wide: 11 units at size 20,
// so a 110-unit rectangle holds ten characters a line; lines are 24 units apart.
class LabelTest : public ::testing::Test {
protected:
    LabelTest() {
        label = ui.Box("text", {100, 200, 110, 200}, false).AddComponent<Label>();
        label->fontSize = 20.0f;
        label->alignment = TextAnchor::UpperLeft;
        label->SetText("aaa bbb ccc ddddddddddddd\nee");
    }
    std::vector<std::string> Texts(const std::vector<TextLine>& lines) const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            out.push_back(label->DisplayText().substr(l.begin, l.end - l.begin));
        return out;
    }
    UiTestScene ui;
    Label* label;
};

TEST_F(LabelTest, WrapsAtWordsAndNewlinesAndKeepsLongWordsWhole) {
    const auto lines = label->Lines();
    EXPECT_EQ(Texts(lines), (std::vector<std::string>{"aaa bbb", "ccc", "ddddddddddddd", "ee"}));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].rect, (Rect{100, 200, 77, 24}));
    EXPECT_EQ(lines[3].rect, (Rect{100, 272, 22, 24}));

    label->wrap = false;
    EXPECT_EQ(Texts(label->Lines()), (std::vector<std::string>{"aaa bbb ccc ddddddddddddd", "ee"}));
}

TEST_F(LabelTest, BalancedLinesLeaveNoWordAloneAndTakeNoMoreLines) {
    label->SetText("aa bb cc dd ee ff gg hh ii");  // greedy: 4 words, 4 words, then "ii"
    label->balance = true;
    EXPECT_EQ(Texts(label->Lines()), (std::vector<std::string>{"aa bb cc", "dd ee ff", "gg hh ii"}));
    // A word longer than the line keeps a line of its own; the other lines stay as they were.
    label->SetText("aaa bbb ccc ddddddddddddd\nee");
    EXPECT_EQ(Texts(label->Lines()),
              (std::vector<std::string>{"aaa bbb", "ccc", "ddddddddddddd", "ee"}));
}

TEST_F(LabelTest, AlignsLinesInItsRectangleAndScalesWithTheCanvas) {
    label->alignment = TextAnchor::MiddleCenter;
    auto lines = label->Lines();
    ASSERT_EQ(lines.size(), 4u);
    // Four lines of 24 centred in 200: the block starts 52 down; "ccc" is 33 wide.
    EXPECT_FLOAT_EQ(lines[1].rect.y, 200.0f + 52.0f + 24.0f);
    EXPECT_FLOAT_EQ(lines[1].rect.x, 100.0f + (110.0f - 33.0f) / 2.0f);

    ui.scene.SetScreenSize({540.0f, 960.0f});  // half size: same lines, half the pixels
    EXPECT_EQ(Texts(label->Lines()), Texts(lines));
    EXPECT_FLOAT_EQ(label->Lines()[1].rect.y, lines[1].rect.y / 2.0f);
    EXPECT_FLOAT_EQ(label->ScreenFontSize(), 10.0f);
}

TEST_F(LabelTest, ShrinksWithinItsBoundToFitAndSaysWhenItCannot) {
    // "ddddddddddddd" is 13 characters: 143 units at size 20 in a 110-unit rectangle.
    EXPECT_FALSE(label->Fits());
    EXPECT_EQ(label->FittedFontSize(), 20.0f);

    label->minFontSize = 10.0f;  // 110 / (13 * 0.55) = 15.38 is the largest that fits
    EXPECT_GT(label->FittedFontSize(), 15.2f);
    EXPECT_LE(label->FittedFontSize(), 15.39f);
    EXPECT_TRUE(label->Fits());
    EXPECT_EQ(Texts(label->Lines()),
              (std::vector<std::string>{"aaa bbb ccc", "ddddddddddddd", "ee"}));
    EXPECT_FLOAT_EQ(label->ScreenFontSize(), label->FittedFontSize());

    label->minFontSize = 18.0f;  // not small enough: drawn at the bound, and it overflows
    EXPECT_EQ(label->FittedFontSize(), 18.0f);
    EXPECT_FALSE(label->Fits());

    label->SetText("short");  // a text that fits keeps its size
    EXPECT_EQ(label->FittedFontSize(), 20.0f);
}

TEST(RichTextLabelTest, StripsLinkTagsAndKeepsWhatEachLinkCovers) {
    struct Case {
        std::string text, display;
        std::vector<std::string> ids;
        std::vector<std::string> spans;
    };
    const Case cases[] = {
        {"a<link=x>b</link>c", "abc", {"x"}, {"b"}},
        {"<link=\"https://x.y/?a=1\">site</link>", "site", {"https://x.y/?a=1"}, {"site"}},
        {"<link='q'>hi</link>!", "hi!", {"q"}, {"hi"}},
        {"<link=u>open to the end", "open to the end", {"u"}, {"open to the end"}},
        {"<link=a>x<link=b>y</link>", "xy", {"a", "b"}, {"x", "y"}},
        {"1 < 2 and <b>", "1 < 2 and <b>", {}, {}},
        {"<link=broken", "<link=broken", {}, {}},
    };
    Scene scene;
    auto* label = scene.CreateObject("l").AddComponent<RichTextLabel>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        label->SetText(c.text);
        EXPECT_EQ(label->DisplayText(), c.display);
        std::vector<std::string> ids, spans;
        for (const TextLink& l : label->Links()) {
            ids.push_back(l.id);
            spans.push_back(c.display.substr(l.begin, l.end - l.begin));
        }
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(spans, c.spans);
    }
}

}  // namespace
