#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "audio/Sound.h"
#include "data/AudioFile.h"
#include "data/PieceStyleModel.h"
#include "engine/core/ColorRGBA.h"

// The tuning of the one scene, read from assets/scene.json: board sizes and timings, the
// colours of the board, the piece styles, the sound list and the play-test switches. Every
// value has a default, so a file may give only what it changes; an unknown field or a value
// of the wrong type is an error naming the file and the field.
struct SceneData {
    // Game flow.
    bool playTestMode = false;
    bool enable3dMode = false;
    int testLevel = 0;

    // Board.
    int maxBoardHeight = 8;
    float minSize = 4.0f;
    float maxSize = 5.0f;
    float kingStepDelay = 1.0f;
    float movableTime = 0.3f;
    float endLevelStartDelay = 0.5f;
    float endLevelCompleteDelay = 0.5f;

    // Screens.
    float loadingFadeInTime = 0.5f;
    float loadingFadeOutTime = 0.8f;
    std::string levelTxtKey = "level_label";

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
