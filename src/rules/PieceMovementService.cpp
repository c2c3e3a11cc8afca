/*
 * Judges moves by geometry alone, through a map from piece codes to stateless functions that see
 * just the source and target coordinates. The constructor fills the map; CanMove folds the stored
 * code to lower case, looks it up and calls the function found, while GetRule hands the function
 * itself to the caller. Each rule starts from the same source-minus-target difference and compares
 * it exactly, with no tolerance. A code without an entry is logged and ends in a refusal or a null
 * pointer.
 */
#include "rules/PieceMovementService.h"

#include <cmath>

#include "engine/core/Log.h"
#include "level/PieceType.h"

namespace {

// Differences are source minus target; the pawn's direction depends on that order.
struct Delta {
    float dx;
    float dy;
};

Delta Between(Vec2 source, Vec2 target) {
    return {source.x - target.x, source.y - target.y};
}

bool Straight(Delta d) {
    // Exactly one axis may change, so staying on the same square is not straight. (3,4) to (3,7)
    // gives dx 0 and dy -3 and passes.
    return (d.dx != 0.0f && d.dy == 0.0f) || (d.dx == 0.0f && d.dy != 0.0f);
}

bool Diagonal(Delta d) {
    // Signs are dropped, so all four diagonals pass: (2,5) to (4,3) gives -2 and 2, equal in size.
    return std::abs(d.dx) == std::abs(d.dy);
}

}  // namespace

PieceMovementService& PieceMovementService::Instance() {
    static PieceMovementService instance;
    return instance;
}

PieceMovementService::PieceMovementService() {
    SetupDictionary();
}

void PieceMovementService::Add(const std::string& code, Rule rule) {
    // emplace keeps the first rule stored under a code; adding the same code again would change
    // nothing.
    rules.emplace(code, rule);
}

void PieceMovementService::SetupDictionary() {
    Add(PieceType::Bishop, &CheckBishop);
    Add(PieceType::Hook, &CheckHook);
    Add(PieceType::Knight, &CheckKnight);
    Add(PieceType::Queen, &CheckQueen);
    Add(PieceType::Pawn, &CheckPawn);
    Add(PieceType::King, &CheckKing);
}

bool PieceMovementService::CanMove(const std::string& storedCode, Vec2 source, Vec2 target) const {
    auto it = rules.find(PieceType::LowerCode(storedCode));
    if (it == rules.end()) {
        Log::Error("No rule was found for " + storedCode);
        return false;
    }
    return it->second(source, target);
}

PieceMovementService::Rule PieceMovementService::GetRule(const std::string& type) const {
    auto it = rules.find(type);
    if (it == rules.end()) {
        Log::Error("Invalid rule found for " + type);
        return nullptr;
    }
    return it->second;
}

bool PieceMovementService::CheckBishop(Vec2 source, Vec2 target) {
    return Diagonal(Between(source, target));
}

bool PieceMovementService::CheckHook(Vec2 source, Vec2 target) {
    return Straight(Between(source, target));
}

bool PieceMovementService::CheckKnight(Vec2 source, Vec2 target) {
    Delta d = Between(source, target);
    float ax = std::abs(d.dx), ay = std::abs(d.dy);
    // (1,0) to (2,2) gives sizes 1 and 2 and passes; (1,0) to (3,2) gives 2 and 2 and fails.
    return (ax == 2.0f && ay == 1.0f) || (ax == 1.0f && ay == 2.0f);
}

bool PieceMovementService::CheckQueen(Vec2 source, Vec2 target) {
    Delta d = Between(source, target);
    return Straight(d) || Diagonal(d);
}

bool PieceMovementService::CheckPawn(Vec2 source, Vec2 target) {
    // Every pawn walks toward row 0: the target is one row above, same column.
    Delta d = Between(source, target);
    // (4,6) to (4,5) gives dy = 6 - 5 = 1 and passes; the way back gives -1 and a double step
    // gives 2, so both fail.
    return d.dx == 0.0f && d.dy == 1.0f;
}

bool PieceMovementService::CheckKing(Vec2 source, Vec2 target) {
    // One of the two differences being 1 is enough; the other is left free.
    Delta d = Between(source, target);
    return std::abs(d.dx) == 1.0f || std::abs(d.dy) == 1.0f;
}
