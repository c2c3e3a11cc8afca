/*
 * Converts between piece codes, enum values and names. Codes are compared in lower case as they
 * stand, so text from a layout has to pass through LowerCode before a lookup if it may hold
 * capitals.
 */
#include "level/PieceType.h"

std::map<std::string, PieceType::PieceList> PieceType::ToDictionary() {
    return {{Bishop, PieceList::Bishop}, {Knight, PieceList::Knight}, {Queen, PieceList::Queen},
            {Hook, PieceList::Hook},     {Pawn, PieceList::Pawn},     {King, PieceList::King}};
}

PieceType::PieceList PieceType::GetName(const std::string& code) {
    auto dict = ToDictionary();
    auto it = dict.find(code);
    // An unknown code can't be told from a real bishop here; FromCode returns nullopt instead.
    return it == dict.end() ? PieceList::Bishop : it->second;
}

std::optional<PieceType::PieceList> PieceType::FromCode(char code) {
    // Stops before the last entry, Any, which shares the pawn's code: 'p' gives index 4, Pawn. The
    // index is the enum value, so both orders must agree.
    for (std::size_t i = 0; i + 1 < Pieces.size(); ++i)
        if (Pieces[i].size() == 1 && Pieces[i][0] == code) return static_cast<PieceList>(i);
    return std::nullopt;
}

std::string PieceType::LowerCode(const std::string& code) {
    std::string lower = code;
    // Changes ASCII letters alone, whatever the locale; the bytes of multi-byte characters stay as
    // they are.
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

std::string ToText(PieceType::PieceList kind) {
    switch (kind) {
        case PieceType::PieceList::Bishop:
            return "Bishop";
        case PieceType::PieceList::Knight:
            return "Knight";
        case PieceType::PieceList::Queen:
            return "Queen";
        case PieceType::PieceList::Hook:
            return "Hook";
        case PieceType::PieceList::Pawn:
            return "Pawn";
        case PieceType::PieceList::King:
            return "King";
        case PieceType::PieceList::Any:
            return "Any";
    }
    return std::to_string(static_cast<int>(kind));
}
