#pragma once

// The controllers that exist once per game: the first of a kind to wake lifts its object
// to the top level and becomes the kind's Instance; a later one destroys its own object.

template <class T>
bool BecomeSingleInstance(T*& instance, T& self) {
    if (instance != nullptr && instance != &self) {
        self.gameObject().Destroy();
        return false;
    }
    self.gameObject().SetParent(nullptr);
    instance = &self;
    return true;
}
