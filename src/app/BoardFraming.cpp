#include "app/BoardFraming.h"

#include <algorithm>

#include "app/Board3dLooks.h"
#include "engine/render/Camera.h"
#include "engine/render/OrbitCamera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "board/Piece.h"
#include "level/Board.h"
#include "level/LevelModel.h"
#include "level/MovableModel.h"
#include "level/MovableSet.h"
#include "play/BoardManager.h"

BoardFraming::Framing BoardFraming::Frame(float w, float h, float centreY, float floorSize,
                                          float aspect, float screenHeight, float top, float bottom,
                                          float margin) {
    // A height of zero or less becomes one pixel, so the divisions below stay finite.
    const float height = std::max(screenHeight, 1.0f);
    // The free band as a share of the screen; never less than half of it.
    const float free = std::clamp(1.0f - (top + bottom) / height, 0.5f, 1.0f);
    const float topShare = std::clamp(top / height, 0.0f, 0.5f);
    const float bandMiddle = topShare + free / 2.0f;  // from the top, 0..1

    float size = floorSize;
    // The orthographic size is half the view's height. With h = 8, a margin of 0.35 and 0.8 of the
    // screen free, this asks for 8.7 / 0.8 / 2 = 5.44.
    size = std::max(size, (h + 2.0f * margin) / free / 2.0f);
    // The view is 2 * size * aspect wide, so a narrow window needs a larger size: w = 8 at aspect
    // 0.5 asks for 8.7. An aspect of zero is skipped.
    if (aspect > 0.0f) size = std::max(size, (w + 2.0f * margin) / aspect / 2.0f);
    // The screen's middle is `size` above its bottom; the band's middle sits lower by
    // (bandMiddle - 0.5) of the full height 2 * size.
    const float cameraY = centreY + (bandMiddle - 0.5f) * 2.0f * size;
    // With 100 of 1000 pixels covered at the top, the band's middle is at 0.55, so the camera
    // rises by 0.1 * size and the board appears lower.
    return {size, cameraY};
}

void BoardFraming::Update() {
    BoardManager* board = BoardManager::Instance;
    if (camera == nullptr || board == nullptr || !board->board || !board->tilesContainer) return;
    const Vec2 screen = scene().ScreenSize();
    // The board's rectangle and the squares its blocks slide to, in squares.
    float minX = 0.0f, minY = 0.0f;
    float maxX = board->board->size.x - 1.0f, maxY = board->board->size.y - 1.0f;
    if (board->model != nullptr)
        for (const MovableModel& movable : board->model->movables)
            for (const MovableSet& block : movable.blocks) {
                const Vec2 v = block.GetDirection();
                for (const Vec2& p : block.pieces) {
                    // Screen up (positive y) is toward row 0.
                    const Vec2 to{p.x + v.x, p.y - v.y};
                    minX = std::min(minX, to.x), maxX = std::max(maxX, to.x);
                    minY = std::min(minY, to.y), maxY = std::max(maxY, to.y);
                }
            }
    float top = 0.0f, bottom = 0.0f;
    if (topBar != nullptr && topBar->gameObject().ActiveInHierarchy())
        top = std::max(0.0f, topBar->ScreenRect().Bottom());
    if (topLine != nullptr && topLine->gameObject().ActiveInHierarchy())
        top = std::max(top, topLine->ScreenRect().Bottom());
    // The most the top has covered on this level and window: a board placed clear of the
    // teaching line stays where it is when the shorter moves line takes the line's place.
    // (A rebuilt board of the same level, by restart, undo or redo, keeps it too.)
    if (board->model != heldModel_ || screen.x != heldScreen_.x || screen.y != heldScreen_.y) {
        heldModel_ = board->model;
        heldScreen_ = screen;
        heldTop_ = 0.0f;
    }
    heldTop_ = std::max(heldTop_, top);
    top = heldTop_;
    if (bottomBar != nullptr && bottomBar->gameObject().ActiveInHierarchy())
        bottom = std::max(0.0f, screen.y - bottomBar->ScreenRect().y);
    if (!camera->orthographic) {
        Update3d(minX, minY, maxX, maxY, top, bottom);
        return;
    }

    const float w = maxX - minX + 1.0f;
    const float h = maxY - minY + 1.0f;
    const Vec3 origin = board->tilesContainer->LocalPosition();
    const float centreY = origin.y - (minY + maxY) / 2.0f;
    const float centreX = origin.x + (minX + maxX) / 2.0f;
    const float rows = board->board->size.y;
    const float floorSize = std::max(
        board->maxSize * (rows / static_cast<float>(board->maxBoardHeight)), board->minSize);

    const Framing f = Frame(w, h, centreY, floorSize, screen.y > 0.0f ? screen.x / screen.y : 1.0f,
                            screen.y, top, bottom, margin);

    SceneObject& object = camera->gameObject();
    Vec3 p = object.LocalPosition();
    if (camera->orthographicSize != f.orthographicSize || p.y != f.cameraY || p.x != centreX) {
        camera->orthographicSize = f.orthographicSize;
        object.SetLocalPosition({centreX, f.cameraY, p.z});
    }
}

void BoardFraming::Update3d(float minX, float minY, float maxX, float maxY, float top,
                            float bottom) {
    BoardManager* board = BoardManager::Instance;
    OrbitCamera* orbit = board->cameraController;
    if (orbit == nullptr) return;
    const Vec2 screen = scene().ScreenSize();
    if (screen.x <= 0.0f || screen.y <= 0.0f) return;
    // Never less than half the window for the board, as in the flat view.
    const float covered = top + bottom;
    // Both sides shrink by one factor, taken from the sum before either changes. On a 1000 pixel
    // screen, 400 and 200 become about 333 and 167.
    if (covered > screen.y * 0.5f) {
        top *= screen.y * 0.5f / covered;
        bottom *= screen.y * 0.5f / covered;
    }
    const float m = marginShare * std::min(screen.x, screen.y);
    band_ = {m, top + m, screen.x - 2.0f * m, screen.y - top - bottom - 2.0f * m};
    // The band's middle, in screen halves above the window's middle.
    const float middle = top + (screen.y - top - bottom) * 0.5f;
    // With the top 100 of 1000 pixels covered, the middle is at 550 and the shift is -0.1.
    const Vec2 shift{0.0f, 1.0f - 2.0f * middle / screen.y};

    corners_.clear();
    const SceneObject& container = *board->tilesContainer;
    // Half a tile outward reaches the blocks' edges; two heights at four corners give eight
    // points.
    for (const float x : {minX - 0.5f, maxX + 0.5f})
        for (const float y : {minY - 0.5f, maxY + 0.5f})
            for (const float height :
                 {Board3dLooks::kTileTop, Board3dLooks::kTileTop - Board3dLooks::kTileDepth})
                corners_.push_back(container.TransformPoint({x, height, -y}));
    // The pieces' heads, where they stand (a far row of tall pieces reaches highest).
    for (const Piece* piece : board->pieces)
        if (piece != nullptr)
            corners_.push_back(piece->gameObject().TransformPoint({0.0f, pieceHeight, 0.0f}));

    // The callback holds this component's pointer, so OnDestroy has to take it back.
    if (!hooked_) {
        orbit->fits = [this] { return Fits3d(); };
        hooked_ = true;
    }
    if (camera->lensShift.x != shift.x || camera->lensShift.y != shift.y)
        camera->lensShift = shift;
    orbit->Apply();
}

// Without a camera there is nothing to test, so the answer sets no limit.
bool BoardFraming::Fits3d() const {
    if (camera == nullptr) return true;
    const Vec2 screen = scene().ScreenSize();
    // View space looks along -z, so a visible point has a z at or below minus the near plane. This
    // is tested before projecting, because a point behind the camera can still project to a
    // position inside the band.
    const glm::mat4 view = camera->ViewMatrix();
    for (const Vec3& c : corners_) {
        // Behind the camera (or at it) never fits.
        if ((view * glm::vec4(c.x, c.y, c.z, 1.0f)).z > -camera->nearClipPlane) return false;
        const Vec2 p = camera->WorldToScreenPoint(c, screen);
        if (p.x < band_.x || p.x > band_.Right() || p.y < band_.y || p.y > band_.Bottom())
            return false;
    }
    return true;
}

void BoardFraming::OnDestroy() {
    // The manager or its camera controller may already be gone at this point, so both are checked
    // before the callback is cleared.
    if (hooked_ && BoardManager::Instance != nullptr &&
        BoardManager::Instance->cameraController != nullptr)
        BoardManager::Instance->cameraController->fits = nullptr;
    hooked_ = false;
}
