#pragma once

#include <functional>

#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

class BoardManager;
class DataManager;

// The level designer's keys while play-testing: J and K step to the level before and after,
// V ends the level as won, Z and X undo and redo. They bypass the input gate on purpose,
// but never act while the king walks.
class PlayTestKeys : public Behaviour {
public:
    // Handed in by the composer: the board they act on, the progress they step through, and
    // whether play-test mode is on now.
    ObjectRef<BoardManager> board;
    DataManager* data = nullptr;
    std::function<bool()> on;

    void Update() override;
};
