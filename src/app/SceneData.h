#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "audio/Sound.h"
#include "data/AudioFile.h"
#include "data/PieceStyleModel.h"
#include "engine/core/ColorRGBA.h"

// The tuning of the one scene, read from assets/scene.json: board sizes and timings, the
// colours of the board, the piece styles, the sound list and the play-test switches. A file
// may give only what it changes: a component's setting the file leaves out keeps the
// component's own default, and the scene's own looks have theirs here. An unknown field or
// a value of the wrong type is an error naming the file and the field.
struct SceneData {
    // Game flow (GameManager; enable3dMode for the board and the camera).
    std::optional<bool> playTestMode;
    std::optional<bool> enable3dMode;
    std::optional<int> testLevel;

    // Board (BoardManager).
    std::optional<int> maxBoardHeight;
    std::optional<float> minSize;
    std::optional<float> maxSize;
    std::optional<float> kingStepDelay;
    std::optional<float> movableTime;
    std::optional<float> endLevelStartDelay;
    std::optional<float> endLevelCompleteDelay;

    // The 3D board: its own camera distances (the board's minSize and maxSize as orbital
    // distances), the camera's vertical field of view and its starting tilt, in degrees.
    std::optional<float> minSize3d;
    std::optional<float> maxSize3d;
    std::optional<float> fieldOfView3d;
    std::optional<float> pitch3d;

    // Screens (Loading, UIManager).
    std::optional<float> loadingFadeInTime;
    std::optional<float> loadingFadeOutTime;
    std::optional<std::string> levelTxtKey;

    // Colours.
    ColorRGBA background{0.11f, 0.12f, 0.16f, 1.0f};
    ColorRGBA evenTile{0.93f, 0.87f, 0.74f, 1.0f};
    ColorRGBA oddTile{0.70f, 0.55f, 0.40f, 1.0f};
    ColorRGBA pieceColor{0.12f, 0.10f, 0.10f, 1.0f};
    ColorRGBA kingColor{0.62f, 0.12f, 0.10f, 1.0f};
    ColorRGBA glowColor{1.0f, 0.92f, 0.6f, 0.35f};
    ColorRGBA triggerIconColor{0.95f, 0.92f, 0.85f, 1.0f};
    ColorRGBA triggerActiveColor{1.0f, 0.75f, 0.25f, 1.0f};
    ColorRGBA goalLocked{0.35f, 0.12f, 0.10f, 1.0f};
    ColorRGBA goalUnlocked{1.0f, 0.82f, 0.35f, 1.0f};
    std::string goalIcon = "\xE2\x98\x85";  // a star

    std::vector<PieceStyleModel> pieceStyles;
    std::vector<Sound> sounds;
    std::vector<AudioFile> audioFiles;

    // Throws std::runtime_error naming the file and what is wrong.
    static SceneData Load(const std::filesystem::path& file);
    static SceneData Parse(const std::string& text, const std::string& sourceName);
};

// Sets a component's field to what the scene data gives, if it gives anything.
template <class T>
void SetIfGiven(const std::optional<T>& given, T& field) {
    if (given) field = *given;
}
