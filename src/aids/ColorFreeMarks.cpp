/*
 * Hangs flat marks on the board's tiles, so that a goal's and a trigger's state shows by shape as
 * well as by colour: an outline star on goal tiles, four corner brackets on tiles with a movable.
 * A board load runs Mark, which builds the missing marks and ends in Update, which shows or hides
 * them by each tile's current state. No pointers to marks are kept; both methods find them by
 * child name.
 */
#include "aids/ColorFreeMarks.h"

#include "board/Goal.h"
#include "board/Tile.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "level/MovableModel.h"
#include "play/BoardManager.h"

namespace {

const char* const kClosedMark = "ClosedGoalMark";
const char* const kActiveMark = "ActiveTriggerMark";
const char* const kOutlineStar = "\xE2\x98\x86";

// A flat child of a tile, lying a little above its surface.
SceneObject& Flat(SceneObject& tile, const char* name, const BoardSpace& space,
                  BoardSpace::Layer layer) {
    SceneObject& o = tile.CreateChild(name);
    o.SetLocalPosition(space.At({0.0f, 0.0f}, layer));
    space.LayOnBoard(o);
    return o;
}

// Placed at z 0 in the parent's own plane, so a bar takes its height and tilt from the mark that
// holds it.
void Bar(SceneObject& parent, Vec2 at, Vec2 size, ColorRGBA color) {
    SceneObject& bar = parent.CreateChild("Bar");
    bar.SetLocalPosition({at.x, at.y, 0.0f});
    auto* sprite = bar.AddComponent<SpriteRenderer>();
    sprite->color = color;
    sprite->size = size;
    sprite->sortingOrder = 1;  // over the square, under the piece
}

}  // namespace

void ColorFreeMarks::OnEnable() {
    // The callback captures this, so OnDisable has to drop the subscription.
    boardLoadedSub_ = BoardManager::OnBoardLoaded.Subscribe([this] { Mark(); });
}

void ColorFreeMarks::OnDisable() {
    boardLoadedSub_.Reset();
}

void ColorFreeMarks::Mark() {
    const BoardManager* board = boardManager.Get();
    if (board == nullptr || space == nullptr) return;
    for (Tile* tile : board->tiles) {
        SceneObject& object = tile->gameObject();
        // The name lookup makes Mark repeatable: a tile that already has its star gets no second
        // one.
        if (tile->Target() && object.FindChild(kClosedMark) == nullptr) {
            SceneObject& mark = Flat(object, kClosedMark, *space, BoardSpace::Layer::GoalMark);
            auto* star = mark.AddComponent<SpriteRenderer>();
            star->sprite = kOutlineStar;
            star->color = closedGoalColor;
            star->size = {0.74f, 0.74f};
            star->sortingOrder = 1;
        }
        if (tile->HasMovable() && object.FindChild(kActiveMark) == nullptr) {
            // Four corner brackets just inside the square.
            SceneObject& mark = Flat(object, kActiveMark, *space, BoardSpace::Layer::TriggerMark);
            const float e = 0.42f, len = 0.22f, w = 0.06f;
            for (float sx : {-1.0f, 1.0f})
                for (float sy : {-1.0f, 1.0f}) {
                    // The shift by w / 2 makes the two bars meet flush at the corner: this one
                    // spans 0.23 to 0.45 in x and 0.39 to 0.45 in y, the upright one the reverse.
                    Bar(mark, {sx * (e - len / 2.0f + w / 2.0f), sy * e}, {len, w},
                        activeTriggerColor);
                    Bar(mark, {sx * e, sy * (e - len / 2.0f + w / 2.0f)}, {w, len},
                        activeTriggerColor);
                }
            mark.SetActive(false);
        }
    }
    Update();
}

void ColorFreeMarks::Update() {
    const BoardManager* board = boardManager.Get();
    if (board == nullptr || space == nullptr) return;
    for (Tile* tile : board->tiles) {
        SceneObject& object = tile->gameObject();
        if (tile->Target()) {
            if (SceneObject* mark = object.FindChild(kClosedMark)) {
                // A target without a goalTile counts as closed, so its star stays on.
                const bool closed = tile->goalTile == nullptr || !tile->goalTile->IsLit();
                if (mark->ActiveSelf() != closed) mark->SetActive(closed);
            }
        }
        if (tile->HasMovable()) {
            if (SceneObject* mark = object.FindChild(kActiveMark)) {
                const bool active = tile->TriggerActive();
                if (mark->ActiveSelf() != active) mark->SetActive(active);
            }
        }
    }
}
