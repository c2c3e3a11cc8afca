#pragma once

#include <bitset>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/input/Key.h"
#include "engine/input/PadButton.h"

// A press or release of the primary pointer (mouse button or touch) in window pixels,
// origin top-left. A cancel ends a press without a click (a second finger turned the touch
// into a gesture).
struct PointerEvent {
    enum class Kind { Press, Release, Cancel };
    Kind kind = Kind::Press;
    Vec2 position;
    bool touch = false;  // from a finger, not a mouse
};

// The modifiers a key event carried when its key went down. A chord is read from these,
// not from which modifiers are held when the frame runs: a fast chord (or a tool that
// types one) lets go of Ctrl in the same frame as the key.
struct KeyModifiers {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    bool Any() const { return ctrl || shift || alt; }
};

// The input of one frame: which keys went down or up, which are held, where the pointer
// is, and the pointer presses and releases in the order they happened. The platform fills
// it before each frame; game code reads it through Input::Instance.
class Input {
public:
    // Clears the per-frame state; held keys and the pointer position carry over.
    void BeginFrame();

    // Without modifiers given, the key goes down with the modifier keys held now.
    void PressKey(Key key);
    void PressKey(Key key, KeyModifiers modifiers);
    void ReleaseKey(Key key);
    void MovePointer(Vec2 position);
    void PressPointer(Vec2 position, bool touch = false);
    void ReleasePointer(Vec2 position, bool touch = false);
    // Ends the press where the pointer is, without a click.
    void CancelPointer();
    void Scroll(float amount) { scroll_ += amount; }
    // A game controller's button (any controller: the game plays with one at a time).
    void PressPad(PadButton button);
    void ReleasePad(PadButton button);

    bool GetKeyDown(Key key) const { return down_.test(Index(key)); }
    bool GetKeyUp(Key key) const { return up_.test(Index(key)); }
    bool GetKey(Key key) const { return held_.test(Index(key)); }
    bool AnyKeyDown() const { return down_.any(); }
    // What the key's own event carried when it went down this frame (none when it did not).
    KeyModifiers ModifiersOf(Key key) const;
    // The key went down this frame with exactly these modifiers.
    bool GetChordDown(Key key, KeyModifiers modifiers) const;

    bool GetPadDown(PadButton button) const { return padDown_.test(PadIndex(button)); }
    bool GetPad(PadButton button) const { return padHeld_.test(PadIndex(button)); }
    // The player's last press was on a controller (not a key, the mouse or a finger).
    bool PadInUse() const { return padInUse_; }
    // The player's last press of the pointer came from a finger, not a mouse (a mouse is
    // assumed until the first press): texts that name the gesture say "tap" or "click".
    bool LastPressWasTouch() const { return lastPressTouch_; }
    // Esc, or B on a controller: close what is on top.
    bool GetCancelDown() const { return GetKeyDown(Key::Escape) || GetPadDown(PadButton::B); }

    // Text entry. While it is on, key presses (and the pad's A and B, as Return and Esc)
    // go to the entry, not the game: a name typed with an L or an H in it opens nothing.
    // The platform shows its text input (an on-screen keyboard on a phone) while it is on.
    void SetTextInput(bool on);
    bool TextInputOn() const { return textInput_; }
    // Typed text, UTF-8, as the platform composed it; dropped while text input is off.
    void TypeText(const std::string& text);
    const std::string& TypedText() const { return typed_; }
    // The keys pressed for the entry this frame, in order (Backspace, Return, Escape...).
    const std::vector<Key>& TextKeys() const { return textKeys_; }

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
    static size_t PadIndex(PadButton b) { return static_cast<size_t>(b); }
    static constexpr size_t kPadButtons = static_cast<size_t>(PadButton::Count);
    std::bitset<kPadButtons> padDown_, padHeld_;
    bool padInUse_ = false;
    bool lastPressTouch_ = false;
    static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
    std::bitset<kKeys> down_, up_, held_;
    std::bitset<kKeys> downCtrl_, downShift_, downAlt_;
    Vec2 pointer_;
    bool pointerHeld_ = false;
    float scroll_ = 0.0f;
    std::vector<PointerEvent> events_;
    bool textInput_ = false;
    std::string typed_;
    std::vector<Key> textKeys_;
};
