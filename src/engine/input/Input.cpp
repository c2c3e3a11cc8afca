#include "engine/input/Input.h"

void Input::BeginFrame() {
    down_.reset();
    up_.reset();
    events_.clear();
    scroll_ = 0.0f;
}

void Input::PressKey(Key key) {
    if (!held_.test(Index(key))) down_.set(Index(key));
    held_.set(Index(key));
}

void Input::ReleaseKey(Key key) {
    if (held_.test(Index(key))) up_.set(Index(key));
    held_.reset(Index(key));
}

void Input::MovePointer(Vec2 position) {
    pointer_ = position;
}

void Input::PressPointer(Vec2 position, bool touch) {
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
