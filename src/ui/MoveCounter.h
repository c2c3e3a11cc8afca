#pragma once

#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"

class Label;
class LocalizedText;

// The HUD's count of the moves made on this attempt, next to the level's fewest once the
// search knows them.
class MoveCounter : public Behaviour {
public:
    Label* label = nullptr;
    std::string movesKey = "hud_moves";
    std::string movesBestKey = "hud_moves_best";

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Refresh();
    std::unique_ptr<LocalizedText> moves_, movesBest_;
    int shownMoves_ = -2;
    int shownBest_ = -2;
};
