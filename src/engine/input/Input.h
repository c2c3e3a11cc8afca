#pragma once

#include <bitset>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/input/Key.h"

// A press or release of the primary pointer (mouse button or touch) in window pixels,
// origin top-left. A cancel ends a press without a click (a second finger turned the touch
// into a gesture).
struct PointerEvent {
    enum class Kind { Press, Release, Cancel };
    Kind kind = Kind::Press;
    Vec2 position;
    bool touch = false;  // from a finger, not a mouse
};

// The input of one frame: which keys went down or up, which are held, where the pointer
// is, and the pointer presses and releases in the order they happened. The platform fills
// it before each frame; game code reads it through Input::Instance.
class Input {
public:
    // Clears the per-frame state; held keys and the pointer position carry over.
    void BeginFrame();

    void PressKey(Key key);
    void ReleaseKey(Key key);
    void MovePointer(Vec2 position);
    void PressPointer(Vec2 position, bool touch = false);
    void ReleasePointer(Vec2 position, bool touch = false);
    // Ends the press where the pointer is, without a click.
    void CancelPointer();
    void Scroll(float amount) { scroll_ += amount; }

    bool GetKeyDown(Key key) const { return down_.test(Index(key)); }
    bool GetKeyUp(Key key) const { return up_.test(Index(key)); }
    bool GetKey(Key key) const { return held_.test(Index(key)); }
    bool AnyKeyDown() const { return down_.any(); }

    Vec2 PointerPosition() const { return pointer_; }
    bool PointerHeld() const { return pointerHeld_; }
    bool PointerPressedThisFrame() const;
    bool PointerReleasedThisFrame() const;
    const std::vector<PointerEvent>& PointerEvents() const { return events_; }
    float ScrollDelta() const { return scroll_; }

    // The input of the running scene.
    static inline Input* Instance = nullptr;

private:
    static size_t Index(Key key) { return static_cast<size_t>(key); }
    static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
    std::bitset<kKeys> down_, up_, held_;
    Vec2 pointer_;
    bool pointerHeld_ = false;
    float scroll_ = 0.0f;
    std::vector<PointerEvent> events_;
};
