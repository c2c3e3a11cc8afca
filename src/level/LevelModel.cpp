/*
 * Fills a level from its JSON record and finds a movable by its trigger square with a linear
 * search.
 */
#include "level/LevelModel.h"

#include "level/JsonFields.h"

MovableModel* LevelModel::GetMovable(Vec2 target) {
    for (auto& movable : movables)
        if (movable.trigger == target) return &movable;
    return nullptr;
}

const MovableModel* LevelModel::GetMovable(Vec2 target) const {
    return const_cast<LevelModel*>(this)->GetMovable(target);
}

void from_json(const nlohmann::json& j, LevelModel& level) {
    level.id = json_fields::Int(j, "id");
    level.board = json_fields::String(j, "board");
    // The true makes the field optional: without it, a level with no triggers would fail to load.
    level.movables = json_fields::Records<MovableModel>(j, "movables", true);
}
