#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>

// Piece codes of the layout and the enum the level file uses for trigger kinds.
class PieceType {
public:
    enum class PieceList {
        Bishop = 0,
        Knight = 1,
        Queen = 2,
        Hook = 3,
        Pawn = 4,
        King = 5,
        Any = 6
    };

    static inline const std::string Bishop = "b";
    static inline const std::string Knight = "n";
    static inline const std::string Pawn = "p";
    static inline const std::string Queen = "q";
    static inline const std::string Hook = "r";
    static inline const std::string King = "k";

    // Entry i is the code of PieceList value i; Any (6) holds the pawn's code.
    static inline const std::array<std::string, 7> Pieces = {"b", "n", "q", "r", "p", "k", "p"};

    // Code to kind for the six pieces (no Any); a new map on every call.
    static std::map<std::string, PieceList> ToDictionary();
    // The kind of a code; a code that is not a key (an upper-case letter) gives Bishop.
    static PieceList GetName(const std::string& code);
    // The kind of a lower-case code of the six pieces ('r' is the rook, Hook); none otherwise.
    static std::optional<PieceList> FromCode(char code);
    // The code in lower case: rules and paths know the pieces by it, while a layout may
    // write a piece in either case.
    static std::string LowerCode(const std::string& code);
};

// The enum's name as the level file and the trace write it ("Hook", "Any").
std::string ToText(PieceType::PieceList kind);
