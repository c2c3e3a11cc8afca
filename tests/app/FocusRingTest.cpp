// The keyboard's focus ring on every stop of every panel, as the frame draws it: each of
// its four sides stands out from what lies beneath at the contrast a focus mark needs
// (3 : 1), so nothing covers it, clips it or fades it away.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ControlId.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/headless/HeadlessFrames.h"
#include "play/GameSceneFixture.h"
#include "play/KeyboardPlay.h"

namespace {

struct Rgb {
    float r = 0.0f, g = 0.0f, b = 0.0f;
};

float Luminance(Rgb c) {
    auto lin = [](float v) {
        return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

float Contrast(Rgb a, Rgb b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The colour the frame's screen quads leave at `p` (the board beneath is not drawn here:
// the clear colour stands for it). Quads within a rectangle of `skip` are left out.
Rgb ColourAt(const DrawList::Frame& frame, Vec2 p, const std::vector<Rect>& skip) {
    Rgb out{frame.clear.r, frame.clear.g, frame.clear.b};
    const float glY = static_cast<float>(frame.height) - p.y;
    for (const DrawList::Command& c : frame.commands) {
        if (c.isMesh || c.space != DrawList::kScreen) continue;
        if (c.scissor && (p.x < static_cast<float>(c.sx) || p.x >= static_cast<float>(c.sx + c.sw) ||
                          glY < static_cast<float>(c.sy) || glY >= static_cast<float>(c.sy + c.sh)))
            continue;
        for (int q = c.first; q + 6 <= c.first + c.count; q += 6) {
            const DrawList::QuadVertex& v = frame.vertices[static_cast<size_t>(q)];
            if (v.kind == 2.0f) continue;  // soft glows
            float x0 = v.x, x1 = v.x, y0 = v.y, y1 = v.y;
            for (int k = 1; k < 6; ++k) {
                const DrawList::QuadVertex& w = frame.vertices[static_cast<size_t>(q + k)];
                x0 = std::min(x0, w.x), x1 = std::max(x1, w.x);
                y0 = std::min(y0, w.y), y1 = std::max(y1, w.y);
            }
            if (p.x < x0 || p.x > x1 || p.y < y0 || p.y > y1) continue;
            const Rect bounds{x0, y0, x1 - x0, y1 - y0};
            if (std::any_of(skip.begin(), skip.end(), [&](const Rect& s) {
                    return std::abs(s.x - bounds.x) < 0.6f && std::abs(s.y - bounds.y) < 0.6f &&
                           std::abs(s.width - bounds.width) < 0.6f &&
                           std::abs(s.height - bounds.height) < 0.6f;
                }))
                continue;
            if (v.kind == 0.0f && v.radius > 0.0f) {  // outside a rounded corner
                const float dx = std::abs(p.x - (x0 + x1) * 0.5f) - ((x1 - x0) * 0.5f - v.radius);
                const float dy = std::abs(p.y - (y0 + y1) * 0.5f) - ((y1 - y0) * 0.5f - v.radius);
                if (dx > 0.0f && dy > 0.0f && dx * dx + dy * dy > v.radius * v.radius) continue;
            }
            // A glyph counts as ink all over its box: text over the ring hides it.
            const float a = static_cast<float>(v.a) / 255.0f;
            const Rgb src{v.r / 255.0f, v.g / 255.0f, v.b / 255.0f};
            if (c.blend == DrawList::kAdditive) {
                out = {std::min(1.0f, out.r + src.r * a), std::min(1.0f, out.g + src.g * a),
                       std::min(1.0f, out.b + src.b * a)};
            } else {
                out = {src.r * a + out.r * (1.0f - a), src.g * a + out.g * (1.0f - a),
                       src.b * a + out.b * (1.0f - a)};
            }
        }
    }
    return out;
}

class FocusRings : public GameSceneFixture {
protected:
    void SetUp() override {
        // The rook walls the king in; stepping it down lets him walk to the goal. Forty
        // levels fill the level selector's grid past its view.
        std::string levels = R"({"levels": [{"id": 1, "board": "krt\nx.x\nb.."})";
        for (int id = 2; id <= 40; ++id)
            levels += R"(, {"id": )" + std::to_string(id) + R"(, "board": "kt"})";
        Build(levels + "]}");
        scene().SetScreenSize({1280.0f, 720.0f});
        scene().Find("OverlayCanvas")->SetActive(false);  // no title screen over the board
        Load(1);
        game().gameplayEnabled = true;
        Advance(0.5);
        frames_ = std::make_unique<HeadlessFrames>(scene());
    }
    void Tap(const std::string& id) {
        ControlId* control = ControlId::Find(scene(), id);
        ASSERT_NE(control, nullptr) << id;
        const Vec2 at = control->ScreenCenter();
        scene().GetInput().PressPointer(at);
        Frame();
        scene().GetInput().ReleasePointer(at);
        Advance(0.6);
    }
    void Key(::Key key) {
        scene().GetInput().PressKey(key);
        Frame();
        scene().GetInput().ReleaseKey(key);
        Frame();
    }
    // The weakest contrast of the focused control's four ring sides against what lies
    // beneath them; 0 when it has no ring.
    float RingContrast() {
        const ControlId* control = KeyboardPlay::Instance->Focused();
        if (control == nullptr) return 0.0f;
        const SceneObject* ring = nullptr;
        for (size_t i = 0; i < control->gameObject().ChildCount(); ++i)
            if (control->gameObject().Child(i).Name() == "FocusRing")
                ring = &control->gameObject().Child(i);
        if (ring == nullptr || ring->ChildCount() != 4) return 0.0f;
        std::vector<Rect> bars;
        for (size_t i = 0; i < ring->ChildCount(); ++i)
            bars.push_back(ring->Child(i).GetComponent<RectTransform>()->ScreenRect());
        const DrawList::Frame& frame = frames_->BuildFrame();
        float weakest = 1e9f;
        for (const Rect& bar : bars) {
            const Vec2 mid = bar.Center();
            const Rgb a = ColourAt(frame, mid, {}), b = ColourAt(frame, mid, bars);
            weakest = std::min(weakest, Contrast(a, b));
        }
        return weakest;
    }

    std::unique_ptr<HeadlessFrames> frames_;
};

}  // namespace

TEST_F(FocusRings, EveryStopOfEveryPanelShowsItsRing) {
    struct Case {
        const char* panel;
        std::function<void()> open;
        bool stops = true;  // false: nothing takes the focus while it shows
    };
    const Case cases[] = {
        {"the board's controls", [] {}},
        {"level selector", [&] { Tap("hud.levels"); }},
        {"settings", [&] { Tap("hud.settings"); }},
        {"sound", [&] {
             Tap("hud.settings");
             Tap("sound.toggle");
         }},
        {"language", [&] { Tap("hud.language"); }},
        {"editor", [&] {
             Tap("hud.levels");
             Tap("levels.new");
         }},
        {"my levels", [&] {
             Tap("hud.levels");
             Tap("levels.mine");
         }},
        {"puzzles", [&] {
             Tap("hud.levels");
             Tap("levels.puzzles");
         }},
        {"solved card", [&] {
             Click(1, 0);
             Click(1, 1);
             Advance(1.2);  // the king walks; the card comes up
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        SetUp();
        c.open();
        const size_t stops = KeyboardPlay::Instance->FocusableControls().size();
        if (!c.stops) {
            // Nothing under the card takes the focus, where its ring could not be seen.
            EXPECT_EQ(stops, 0u);
            Key(Key::Tab);
            EXPECT_EQ(KeyboardPlay::Instance->Focused(), nullptr);
            continue;
        }
        EXPECT_GT(stops, 0u);
        for (size_t i = 0; i < stops; ++i) {
            Key(Key::Tab);
            const ControlId* focused = KeyboardPlay::Instance->Focused();
            ASSERT_NE(focused, nullptr) << "stop " << i;
            EXPECT_GE(RingContrast(), 3.0f) << focused->id;
        }
    }
}
