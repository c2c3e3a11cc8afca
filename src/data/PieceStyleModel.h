#pragma once

#include <string>

// The look of one piece kind, filled in the scene data. The looks are asset names: the
// renderer resolves them.
struct PieceStyleModel {
    std::string name;         // a label for whoever fills the catalogue; the game never reads it
    std::string code;         // the piece code: "b", "n", "p", "q", "r" or "k"
    std::string sprite;       // the flat image: a glyph or an image id
    std::string pieceModel;   // the 3D model template id
    std::string pieceIcon;    // carried in the catalogue, not read by the game
    std::string movableIcon;  // the texture painted on a trigger tile this kind fires
};
