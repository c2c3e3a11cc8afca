#pragma once

#include <vector>

#include "engine/core/Vec3.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Rect.h"

class Camera;
class RectTransform;

// Keeps the flat board, and every square its blocks can slide to, in view between the HUD's top and
// bottom bars on any window: the board's own rule for the view size (from its height) is a floor; a
// wide board in a tall window or a tall board under the HUD gets a larger view, and the camera
// moves so the board is centred in the free band. Checked every frame, so a resized window or a new
// board is framed at once; nothing changes while the board and the window stay the same.
//
// The 3D board gets the same promise under its orbit camera: the view's centre is shifted
// into the free band, and the camera never comes closer than the distance at which every
// block (from its foot to the pieces' heads) shows inside that band with a margin, at any
// zoom, angle or window shape.
class BoardFraming : public Behaviour {
public:
    Camera* camera = nullptr;
    RectTransform* topBar = nullptr;     // the lowest edge of what covers the top
    // A line under it at times (the teaching line): while it shows, and then for the rest
    // of the level, so the board does not move when the line goes.
    RectTransform* topLine = nullptr;
    RectTransform* bottomBar = nullptr;  // the highest edge of what covers the bottom
    float margin = 0.35f;                // world units kept free around the board (flat)
    float marginShare = 0.02f;           // of the window's smaller side kept free (3D)
    float pieceHeight = 1.4f;            // above a tile's top, what a piece may reach (3D)

    void Update() override;
    void OnDestroy() override;


    // The 3D view: whether every point of `corners` shows inside `band` (pixels).
    bool Fits3d() const;

    // The view's half height and the camera's y for an area of w x h squares whose centre
    // is at `centreY`, on a screen `screenHeight` pixels tall with `aspect` = width/height,
    // with `top` and `bottom` pixels covered. Pure, for tests.
    struct Framing {
        float orthographicSize;
        float cameraY;
    };
    static Framing Frame(float w, float h, float centreY, float floorSize, float aspect,
                         float screenHeight, float top, float bottom, float margin);

private:
    void Update3d(float minX, float minY, float maxX, float maxY, float top, float bottom);
    std::vector<Vec3> corners_;  // of the board's blocks and the squares they slide to
    Rect band_;                  // the free part of the window
    bool hooked_ = false;
    // The top edge held for one level on one window size.
    const void* heldModel_ = nullptr;
    Vec2 heldScreen_{};
    float heldTop_ = 0.0f;
};
