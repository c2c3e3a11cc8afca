#pragma once

#include <memory>

#include "board/BoardSpace.h"
#include "engine/core/ColorRGBA.h"
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

class BoardManager;

// What the board's colours say, said again by shape, for players who cannot tell the
// colours apart (or cannot see them on their screen): the goal shows an open outline of its
// star while it is still closed, and a trigger whose blocks stand slid out carries corner
// brackets. The marks ride on their tiles, so they slide and vanish with them.
class ColorFreeMarks : public Behaviour {
public:
    std::shared_ptr<const BoardSpace> space;  // where the board's squares lie
    ObjectRef<BoardManager> boardManager;     // the board it marks, handed in
    ColorRGBA closedGoalColor{0.86f, 0.8f, 0.7f, 0.85f};
    ColorRGBA activeTriggerColor{1.0f, 0.75f, 0.25f, 1.0f};

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Mark();
    Subscription boardLoadedSub_;
};
