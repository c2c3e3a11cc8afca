#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"

class Label;
class RectTransform;
class ScrollView;

// Keeps a card that grows with its open rows between what must stay in view above it and
// below it (the HUD's moves line, the bottom buttons, which rise over the ad banner): the
// card is as tall as its rows where there is room, and its rows scroll inside it where
// there is not. A section that opens below the view is scrolled up to its header row.
class FitCardToScreen : public Behaviour {
public:
    RectTransform* card = nullptr;
    RectTransform* content = nullptr;  // the rows, as tall as they are
    ScrollView* scroll = nullptr;
    // A line of text the card starts below where the card would cover its words (portrait);
    // may be absent.
    const Label* ceiling = nullptr;
    const RectTransform* floor = nullptr;  // the card ends above it; may be absent
    float top = 176.0f;                    // where the card starts without a ceiling
    float margin = 16.0f;
    float minHeight = 240.0f;

    void Update() override;

private:
    void RevealOpenedSection();
    std::vector<bool> open_;  // per row of the content: a section shown last frame
};
