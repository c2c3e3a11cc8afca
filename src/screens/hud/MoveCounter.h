#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

class Label;

// The HUD's count of the moves made on this attempt, beside the player's own best on the
// level and its par (the fewest moves) once the search knows it.
class MoveCounter : public Behaviour {
public:
    Label* label = nullptr;

    void Start() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh();
    int shownMoves_ = -2;
    int shownBest_ = -2;
    int shownPar_ = -2;
    std::string shownLanguage_;
};
