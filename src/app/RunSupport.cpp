/*
 * Helpers for starting a run: they read the script, open the log and bind the script runner's
 * hooks to the scene, the level editor and the puzzles.
 */
#include "app/RunSupport.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/ui/ControlId.h"
#include "play/PuzzleMode.h"
#include "screens/editor/controller/LevelEditor.h"

std::string ReadScriptFile(const std::string& path) {
    try {
        return RegularFile::ReadText(path, RegularFile::SCRIPT_FILE_LIMIT);
    } catch (const std::exception& e) {
        // Whatever the read throws becomes this one type, so a caller has a single error to map to
        // the usage exit code.
        throw ScriptFileError(std::string("cannot read script: ") + e.what());
    }
}

void OpenLogFile(const std::string& folder) {
    std::error_code ec;
    // The error_code overload does not throw; a folder that cannot be made shows up as the failed
    // open below, which only warns.
    std::filesystem::create_directories(folder, ec);
    const std::string path = (std::filesystem::path(folder) / "kingsway.log").string();
    std::string error;
    if (!Log::OpenFile(path, error))
        Log::Warning("Cannot write the log file {0}: {1}", path, error);
}

ScriptRunner::Hooks HooksFor(GameScene& world) {
    ScriptRunner::Hooks hooks;
    // The scene is captured by reference, so it must outlive the hooks.
    hooks.squareToPixel = [&world](Vec2 square) { return world.SquareToPixel(square); };
    hooks.controlToPixel = [&world](const std::string& id) { return world.ControlToPixel(id); };
    hooks.knownControl = [](const std::string& id) { return ControlId::Known(id); };
    hooks.slide = [&world](const std::string& id, float value) { return world.Slide(id, value); };
    hooks.edit = [](const std::string& line) {
        // Looked up at each command, not when the hooks are made. The runner adds the script line
        // to this error.
        if (LevelEditor::Instance == nullptr) throw std::runtime_error("no level editor");
        LevelEditor::Instance->RunScript(line);
    };
    hooks.puzzle = [](const std::string& line) {
        if (PuzzleMode::Instance == nullptr) throw std::runtime_error("no puzzles");
        PuzzleMode::Instance->RunScript(line);
    };
    return hooks;
}
