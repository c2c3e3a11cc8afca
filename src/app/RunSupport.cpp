#include "app/RunSupport.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/ui/ControlId.h"

std::string ReadScriptFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read script " + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

ScriptRunner::Hooks HooksFor(GameScene& world) {
    ScriptRunner::Hooks hooks;
    hooks.squareToPixel = [&world](Vec2 square) { return world.SquareToPixel(square); };
    hooks.controlToPixel = [&world](const std::string& id) { return world.ControlToPixel(id); };
    hooks.knownControl = [](const std::string& id) { return ControlId::Known(id); };
    hooks.slide = [&world](const std::string& id, float value) { return world.Slide(id, value); };
    return hooks;
}
