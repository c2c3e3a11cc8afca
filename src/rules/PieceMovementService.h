#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/Vec2.h"

// The geometric move rule of each piece kind. Rules look at board coordinates only: whether
// the squares on the way are free is the path check's business, not theirs.
class PieceMovementService {
public:
    // A rule judges a move from source to target; plain function pointers keep lookups and
    // calls free of allocation, which the level solver relies on.
    using Rule = bool (*)(Vec2 source, Vec2 target);

    static PieceMovementService& Instance();

    PieceMovementService();

    // Piece code to rule; filled once on creation and never changed afterwards.
    std::map<std::string, Rule, std::less<>> rules;

    // Judges a move by the rule of the lower-cased code; a code without a rule is logged as
    // stored and refused.
    bool CanMove(const std::string& storedCode, Vec2 source, Vec2 target) const;

    // The rule of exactly this code (no case folding), or nullptr after logging the miss.
    Rule GetRule(const std::string& type) const;

    static bool CheckBishop(Vec2 source, Vec2 target);
    static bool CheckHook(Vec2 source, Vec2 target);
    static bool CheckKnight(Vec2 source, Vec2 target);
    static bool CheckQueen(Vec2 source, Vec2 target);
    static bool CheckPawn(Vec2 source, Vec2 target);
    static bool CheckKing(Vec2 source, Vec2 target);

private:
    void SetupDictionary();
    void Add(const std::string& code, Rule rule);
};
