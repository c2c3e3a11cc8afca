#pragma once

#include <filesystem>
#include <memory>

#include "app/SceneData.h"
#include "board/BoardSounds.h"
#include "board/BoardSpace.h"

class BoardManager;

// The board's look, chosen once for the run: flat or 3D. It hands the board its tile and
// piece templates (squares, triggers, the goal and the pieces in that look, each with the
// sound it plays) and returns the look as every part that places things on the board asks
// it where they lie.
std::shared_ptr<const BoardSpace> DressBoard(BoardManager& board, const SceneData& data,
                                             const std::filesystem::path& modelFolder,
                                             bool threeD, const PlaySound& sound);
