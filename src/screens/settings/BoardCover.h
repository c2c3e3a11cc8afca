#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Rect.h"

class CanvasGroup;
class Label;
class RectTransform;
class SettingsMenu;

// A card that leaves the board in play must not lie over part of it: where the card and the
// board meet (a narrow or a tall window), the board is covered whole while the card shows
// (the screen's width from the card's top down, the pieces' heads in 3D included),
// and the menu then takes the board's input as the other panels do. Checked every frame, so
// a resized window, a new board or a section opened in the card are followed at once.
class BoardCover : public Behaviour {
public:
    const RectTransform* card = nullptr;
    const CanvasGroup* cardGroup = nullptr;  // the card's fade: the cover fades with it
    RectTransform* cover = nullptr;          // laid over the board's area
    CanvasGroup* coverGroup = nullptr;
    SettingsMenu* menu = nullptr;  // told whether it now covers the board; may be absent
    // Each of the board's tiles on the screen in pixels; none while no board shows.
    std::function<std::vector<Rect>()> tileRects;
    float margin = 24.0f;  // canvas units of cover beyond the board's edge
    // Lines of text above the board (the moves, the teaching line): the cover's edge never
    // runs through their words.
    std::vector<const Label*> lines;
    // Lines of text the card may lie over (the teaching line): each goes, through a group of
    // its own, while the card shows over its words.
    struct UnderCard {
        const Label* words = nullptr;
        CanvasGroup* group = nullptr;
    };
    std::vector<UnderCard> underCard;

    void Update() override;

    bool Covering() const { return covering_; }

private:
    bool covering_ = false;
};
