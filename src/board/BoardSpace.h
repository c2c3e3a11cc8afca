#pragma once

#include <optional>

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

class Camera;
class OrbitCamera;
class SceneObject;

// How the board stands in space: flat on the screen's plane, or as blocks on the ground
// under an orbiting camera. The composer picks one look when it builds the scene and hands
// it to the board, its tiles, keyboard play and the aids, so the 3D switch is read in one
// place. Board points are in squares: x to the right, y down the rows.
class BoardSpace {
public:
    // What lies over the board's surface, each a little nearer the viewer.
    enum class Layer { Surface, GoalMark, TriggerMark, HintMark, Cursor, PreviewLine };

    virtual ~BoardSpace() = default;

    // A board point in the tile container's space (a tile's, for points near its centre),
    // lifted to its layer.
    virtual Vec3 At(Vec2 point, Layer layer = Layer::Surface) const = 0;
    // Where a piece rests, in its tile's space.
    virtual Vec3 PieceRest() const = 0;
    // Where a key-help number stands, in its tile's space.
    virtual Vec3 NumberSpot() const = 0;
    // Turns a mark drawn in its own plane so that it lies on the board.
    virtual void LayOnBoard(SceneObject& mark) const = 0;
    // The turn that keeps a mark upright to the player; none when it cannot be told now.
    virtual std::optional<Vec3> FacingAngles(const Camera* camera) const = 0;
    // Sets the camera to show a board of `size` squares and centres the tile container.
    struct Framing {
        int maxBoardHeight = 8;
        float minSize = 4.0f;
        float maxSize = 5.0f;
    };
    virtual void Frame(Vec2 size, const Framing& framing, SceneObject& container, Camera* camera,
                       OrbitCamera* orbit) const = 0;
};
