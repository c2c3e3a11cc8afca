/*
 * Clicks a rich text link and watches which addresses reach Application::OnOpenURL. ClickLink
 * builds a new scene with the event system, canvas and label a click needs, presses and releases
 * over the label, and returns what was opened. The test runs it over a table: an accepted address
 * must arrive unchanged with no error logged, and a refused one must open nothing and log one
 * error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/UIEventSystem.h"
#include "services/versioning/QM_TextLinkOpener.h"

using Quillmoor::Versioning::QM_TextLinkOpener;

namespace {

// A click in the middle of a label that is one link from end to end.
std::vector<std::string> ClickLink(const std::string& address) {
    Scene scene;
    scene.SetScreenSize({1920.0f, 1080.0f});
    RichTextLabel* label = nullptr;
    scene.Build([&] {
        scene.CreateObject("EventSystem").AddComponent<UIEventSystem>();
        SceneObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        SceneObject& text = canvas.CreateChild("Text");
        auto* rt = text.AddComponent<RectTransform>();
        rt->sizeDelta = {800.0f, 80.0f};
        label = text.AddComponent<RichTextLabel>();
        // Joining std::string values keeps an embedded NUL, so that case goes into the label's
        // text whole.
        label->SetText("<link=\"" + address + "\">Read the notice</link>");
        text.AddComponent<QM_TextLinkOpener>();
    });
    std::vector<std::string> opened;
    Subscription sub =
        Application::OnOpenURL().Subscribe([&](const std::string& url) { opened.push_back(url); });
    // Half of 1920 by 1080. The label must cover this point, so a change of screen size has to
    // change it too.
    const Vec2 middle{960.0f, 540.0f};
    scene.GetInput().MovePointer(middle);
    scene.GetInput().PressPointer(middle);
    // One frame runs after the press and another after the release, so the two reach the event
    // system as separate steps of a click.
    scene.Frame(1.0 / 60.0);
    scene.GetInput().ReleasePointer(middle);
    scene.Frame(1.0 / 60.0);
    return opened;
}

TEST(QM_TextLinkOpener, OpensOnlyWebAddresses) {
    struct Case {
        std::string address;
        bool opened;
    };
    const std::vector<Case> cases = {
        {"https://quillmoor.example/kingsway/privacy", true},
        {"http://quillmoor.example/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"https://example.com/a b", false},  // not one address
        {"https://example.com:8080/path?q=1#top", true},
        {"https://user@example.com/", true},
        {"https://", false},  // no host
        {"https:///privacy", false},
        {"http://:80/", false},
        {"https://@/", false},
        {std::string("https://example.com/\0evil", 24), false},  // NUL would cut the address
        {"https://example.com/\x1b[2J", false},                  // ESC would reach a terminal
        {"https://example.com/\x7f", false},
        {"https://example.com/" + std::string(2028, 'a'), true},  // 2,048 characters
        {"https://example.com/" + std::string(2029, 'a'), false},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const auto opened = ClickLink(c.address);
        EXPECT_EQ(opened,
                  c.opened ? std::vector<std::string>{c.address} : std::vector<std::string>{})
            << c.address;
        ASSERT_EQ(log.Errors().size(), c.opened ? 0u : 1u) << c.address;
        // The refusal's line shows no control character and no endless address.
        for (const std::string& line : log.Errors()) {
            EXPECT_LT(line.size(), 300u);
            // Read as unsigned, because a byte above 0x7f could be negative as a plain char and
            // fail the comparison.
            for (unsigned char ch : line) EXPECT_GE(ch, 0x20) << line;
        }
    }
}

}  // namespace
