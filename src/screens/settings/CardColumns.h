#pragma once

#include "engine/scene/Behaviour.h"

class FitCardToScreen;
class RectTransform;

// The settings card's rows in two groups: one under the other where the screen has the
// height for them, side by side (the card twice as wide, reaching over the board, which
// the cover then hides) where it has not and is wide enough, as on a 16:9 screen under the
// ad banner. Each group is a list of its own; this places the two and sizes the card.
class CardColumns : public Behaviour {
public:
    RectTransform* card = nullptr;
    const FitCardToScreen* fit = nullptr;  // says how much height the card may take
    RectTransform* first = nullptr;        // the groups, each as tall as its rows
    RectTransform* second = nullptr;
    float spacing = 10.0f;             // between the groups, one under the other
    float gap = 24.0f;                 // between them, side by side
    float narrow = 660.0f;             // the card's width with one column
    float inset = 44.0f;               // the card's width beyond its column (padding both sides)
    RectTransform* content = nullptr;  // the card's rows, the groups among them

    void Update() override;

    bool SideBySide() const { return sideBySide_; }

private:
    bool sideBySide_ = false;
};
