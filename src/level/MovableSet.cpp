/*
 * Reads one sliding block from JSON and works out its slide vector: 3 steps DownLeft give (-3,
 * -3).
 */
#include "level/MovableSet.h"

#include "level/JsonFields.h"

Vec2 MovableSet::GetDirection() const {
    return ToVector(direction) * static_cast<float>(steps);
}

void from_json(const nlohmann::json& j, MovableSet& set) {
    set.steps = json_fields::Int(j, "steps");
    set.direction = json_fields::Enum<MovableDirection>(j, "direction", 8, "MovableDirection");
    set.pieces = json_fields::Vec2List(j, "pieces");
}
