#include "app/BoardTemplates.h"

#include "app/Board2dLooks.h"
#include "app/Board3dLooks.h"
#include "board/Goal.h"
#include "board/Piece.h"
#include "board/Tile.h"
#include "engine/render/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "play/BoardManager.h"

std::shared_ptr<const BoardSpace> DressBoard(BoardManager& board, const SceneData& data,
                                             const std::filesystem::path& modelFolder,
                                             bool threeD, const PlaySound& sound) {
    const SceneData d = data;
    const bool is3d = threeD;
    const Board3dLooks looks(d, modelFolder);

    const Board2dLooks flat(d);
    // The one place the 3D switch is read: every part that places things on the board
    // asks this look where they lie.
    std::shared_ptr<const BoardSpace> space;
    if (is3d)
        space = std::make_shared<Board3dLooks>(looks);
    else
        space = std::make_shared<Board2dLooks>(flat);
    board.space = space;
    auto plain = [is3d, looks, flat](ColorRGBA color) {
        return is3d ? looks.Plain(color) : flat.Plain(color);
    };
    // Trigger squares: the square, a ring that glows while the trigger is active and the
    // icon of the kind that fires it.
    auto button = [is3d, looks, flat](ColorRGBA color) {
        return is3d ? looks.Button(color) : flat.Button(color);
    };
    // The goal marker and its look.
    const Template goalLook = is3d ? looks.GoalLook() : flat.GoalLook();
    Template goal = [d, goalLook](SceneObject& parent) -> SceneObject& {
        SceneObject& marker = parent.CreateChild("Goal");
        auto* g = marker.AddComponent<Goal>();
        g->tile = goalLook;
        g->emissive = "GoalEmissive";
        g->icon = d.goalIcon;
        g->locked = d.goalLocked;
        g->unlocked = d.goalUnlocked;
        return marker;
    };

    Template evenTile = plain(d.evenTile), oddTile = plain(d.oddTile);
    Template evenButton = button(d.evenTile), oddButton = button(d.oddTile);
    board.tileTemplate = [=](SceneObject& parent) -> SceneObject& {
        SceneObject& object = parent.CreateChild("Tile");
        auto* collider = object.AddComponent<BoxCollider>();
        collider->size = is3d ? Vec3{1.0f, Board3dLooks::kTileDepth, 1.0f} : Vec3{1.0f, 1.0f, 0.2f};
        collider->center =
            is3d ? Vec3{0.0f, Board3dLooks::kTileTop - Board3dLooks::kTileDepth / 2, 0.0f}
                 : Vec3{0.0f, 0.0f, 0.0f};
        auto* tile = object.AddComponent<Tile>();
        tile->space = space;
        tile->sound = sound;
        tile->evenTile = evenTile;
        tile->oddTile = oddTile;
        tile->evenButtonTile = evenButton;
        tile->oddButtonTile = oddButton;
        tile->targetTile = goal;
        tile->pieceColor = d.triggerIconColor;
        tile->activeColor = d.triggerActiveColor;
        return object;
    };

    // Pieces. Flat: a glyph with a still glow under it; the king is set apart by colour.
    // 3D: the model of its kind.
    board.pieceTemplate = [is3d, looks, flat, sound](SceneObject& parent) -> SceneObject& {
        SceneObject& object = parent.CreateChild("Piece");
        auto* piece = object.AddComponent<Piece>();
        piece->sound = sound;
        if (is3d)
            piece->modelFactory = looks.PieceModel();
        else
            flat.DressPiece(object, *piece);
        return object;
    };
    return space;
}
