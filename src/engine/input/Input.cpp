/*
 * Collects keyboard, pointer, pad and typed-text input into state that is read back for the
 * current frame. Press and release calls update held flags, which last across frames, and
 * one-frame records, which BeginFrame wipes. While text input is on, ordinary keys and pad buttons
 * are diverted from the down records, so typing does not also trigger game actions.
 */
#include "engine/input/Input.h"

// Must run before the frame's input is fed in, or those presses are lost. Held flags and the
// pointer position are kept.
void Input::BeginFrame() {
    down_.reset();
    up_.reset();
    downCtrl_.reset();
    downShift_.reset();
    downAlt_.reset();
    padDown_.reset();
    events_.clear();
    scroll_ = 0.0f;
    typed_.clear();
    textKeys_.clear();
}

void Input::SetTextInput(bool on) {
    if (on == textInput_) return;
    textInput_ = on;
    // Text and keys gathered in one mode must not leak into the other.
    typed_.clear();
    textKeys_.clear();
}

void Input::TypeText(const std::string& text) {
    if (textInput_) typed_ += text;
}

void Input::PressKey(Key key) {
    PressKey(key, {GetKey(Key::Ctrl), GetKey(Key::Shift), GetKey(Key::Alt)});
}

void Input::PressKey(Key key, KeyModifiers modifiers) {
    const size_t i = Index(key);
    if (key < Key::Ctrl) padInUse_ = false;
    if (textInput_ && key < Key::Ctrl) {
        // Held, so its release is seen, but never down for the game.
        if (!held_.test(i)) textKeys_.push_back(key);
        held_.set(i);
        return;
    }
    // A repeat while the key is held changes nothing: C pressed alone, then repeated with Ctrl
    // down, still counts as plain C.
    if (!held_.test(i)) {
        down_.set(i);
        downCtrl_.set(i, modifiers.ctrl);
        downShift_.set(i, modifiers.shift);
        downAlt_.set(i, modifiers.alt);
    }
    held_.set(i);
}

KeyModifiers Input::ModifiersOf(Key key) const {
    const size_t i = Index(key);
    if (!down_.test(i)) return {};
    return {downCtrl_.test(i), downShift_.test(i), downAlt_.test(i)};
}

bool Input::GetChordDown(Key key, KeyModifiers modifiers) const {
    if (!GetKeyDown(key)) return false;
    const KeyModifiers m = ModifiersOf(key);
    // The match is exact, so Ctrl+Shift+Z does not answer to Ctrl+Z.
    return m.ctrl == modifiers.ctrl && m.shift == modifiers.shift && m.alt == modifiers.alt;
}

void Input::ReleaseKey(Key key) {
    // A press and release within one frame leaves both down and up set.
    if (held_.test(Index(key))) up_.set(Index(key));
    held_.reset(Index(key));
}

void Input::MovePointer(Vec2 position) {
    pointer_ = position;
}

void Input::PressPointer(Vec2 position, bool touch) {
    padInUse_ = false;
    lastPressTouch_ = touch;
    pointer_ = position;
    pointerHeld_ = true;
    events_.push_back({PointerEvent::Kind::Press, position, touch});
}

void Input::ReleasePointer(Vec2 position, bool touch) {
    pointer_ = position;
    pointerHeld_ = false;
    events_.push_back({PointerEvent::Kind::Release, position, touch});
}

void Input::CancelPointer() {
    // Without a held press there is nothing to cancel, so no event is queued.
    if (!pointerHeld_) return;
    pointerHeld_ = false;
    events_.push_back({PointerEvent::Kind::Cancel, pointer_, true});
}

bool Input::PointerPressedThisFrame() const {
    for (const auto& e : events_)
        if (e.kind == PointerEvent::Kind::Press) return true;
    return false;
}

bool Input::PointerReleasedThisFrame() const {
    for (const auto& e : events_)
        if (e.kind == PointerEvent::Kind::Release) return true;
    return false;
}

void Input::PressPad(PadButton button) {
    padInUse_ = true;
    // A acts as Return and B as Escape, once per press; other buttons are only marked held.
    if (textInput_) {
        if (!padHeld_.test(PadIndex(button)) && button == PadButton::A)
            textKeys_.push_back(Key::Return);
        if (!padHeld_.test(PadIndex(button)) && button == PadButton::B)
            textKeys_.push_back(Key::Escape);
        padHeld_.set(PadIndex(button));
        return;
    }
    if (!padHeld_.test(PadIndex(button))) padDown_.set(PadIndex(button));
    padHeld_.set(PadIndex(button));
}

void Input::ReleasePad(PadButton button) {
    padHeld_.reset(PadIndex(button));
}
