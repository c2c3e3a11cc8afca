#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"

class Label;
class RectTransform;
class SceneObject;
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
    // Lines of text under the HUD's top (the moves) that stay in view: the card starts below
    // one whose words it would cover; may be none.
    std::vector<const Label*> ceilings;
    const RectTransform* floor = nullptr;  // the card ends above it; may be absent
    float top = 176.0f;                    // where the card starts without a ceiling
    float margin = 16.0f;
    float minHeight = 240.0f;

    void Update() override;

    // The height the card may take if it were `width` units wide (a wider one may reach a
    // line of text above it, and so start lower).
    float Room(float width) const;

    // The lists of rows whose sections are revealed when they open: the content itself
    // when empty, else these (groups of rows laid out inside it).
    std::vector<const SceneObject*> lists;

private:
    void RevealOpenedSection();
    float Top(float width) const;
    float Bottom() const;
    float TopInContent(const RectTransform& row) const;
    // The header row of a section just opened, scrolled to the top over a few frames.
    const RectTransform* reveal_ = nullptr;
    int revealFrames_ = 0;
    std::vector<std::vector<bool>> open_;  // per list and row: a section shown last frame
};
