/*
 * Builds the JSON from the inside out, tiles into blocks and blocks into movables, keeping the
 * model's order at each step. The file text is put together by hand around a compact dump, so the
 * record stays on one line.
 */
#include "editor/LevelJson.h"

namespace {

// The model holds squares as floats; the cast drops any fraction, so 3.0 is written as 3.
nlohmann::json Square(Vec2 v) {
    return {{"x", static_cast<int>(v.x)}, {"y", static_cast<int>(v.y)}};
}

}  // namespace

nlohmann::json LevelToJson(const LevelModel& level) {
    nlohmann::json j = {{"id", level.id}, {"board", level.board}};
    if (level.movables.empty()) return j;
    nlohmann::json movables = nlohmann::json::array();
    for (const MovableModel& m : level.movables) {
        nlohmann::json blocks = nlohmann::json::array();
        for (const MovableSet& b : m.blocks) {
            nlohmann::json tiles = nlohmann::json::array();
            for (Vec2 p : b.pieces) tiles.push_back(Square(p));
            blocks.push_back(
                {{"steps", b.steps}, {"direction", ToText(b.direction)}, {"pieces", tiles}});
        }
        movables.push_back({{"targetPiece", ToText(m.targetPiece)},
                            {"trigger", Square(m.trigger)},
                            {"blocks", blocks}});
    }
    j["movables"] = movables;
    return j;
}

std::string LevelFileText(const LevelModel& level) {
    return "{\n  \"levels\": [\n    " + LevelToJson(level).dump() + "\n  ]\n}\n";
}
