#include "level/MovableModel.h"

#include "level/JsonFields.h"

void from_json(const nlohmann::json& j, MovableModel& movable) {
    movable.targetPiece =
        json_fields::Enum<PieceType::PieceList>(j, "targetPiece", 7, "PieceType.PieceList");
    movable.trigger = json_fields::ReadVec2(j, "trigger");
    movable.blocks = json_fields::Records<MovableSet>(j, "blocks");
    // An "Active" in the file is not read: every board starts with its blocks in.
}
