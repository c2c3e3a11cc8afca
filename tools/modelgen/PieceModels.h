#pragma once

// The board's models, one unit to a square, standing on y = 0 and facing the camera's
// side (-z) at the start: the six pieces and the bevelled block of a tile (its top at
// y = 0, where the pieces stand).

#include <string>
#include <utility>
#include <vector>

#include "engine/render/MeshData.h"

namespace modelgen {

MeshData King();
MeshData Queen();
MeshData Rook();
MeshData Bishop();
MeshData Knight();
MeshData Pawn();
MeshData TileBlock();

// Every model with the name it is stored under (<name>.mesh).
std::vector<std::pair<std::string, MeshData>> AllModels();

}  // namespace modelgen
