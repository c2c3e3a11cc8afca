#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "aids/TeachingLine.h"
#include "level/LevelCollection.h"

TEST(TeachingLineTest, EachIdeaIsTaughtOnTheFirstLevelThatHasIt) {
    // In file order, not level order; a trigger that carries nothing comes before the
    // first block that carries a piece.
    const auto levels = nlohmann::json::parse(R"({"levels": [
        {"id": 3, "board": "kxt\nrbn"},
        {"id": 1, "board": "kxt\n.r."},
        {"id": 2, "board": "kxt\nrr."},
        {"id": 4, "board": "kxt\nr..", "movables": [{"targetPiece": "Hook",
            "trigger": {"x": 1, "y": 1}, "blocks": [{"steps": 1, "direction": "Up", "pieces": []}]}]},
        {"id": 5, "board": "kxt\nr.q", "movables": [{"targetPiece": "Hook",
            "trigger": {"x": 1, "y": 1}, "blocks": [{"steps": 1, "direction": "Up",
            "pieces": [{"x": 2, "y": 1}]}]}]},
        {"id": 6, "board": "kxt\nq.p"}
    ]})")
                            .get<LevelCollection>();
    const struct {
        int level;
        const char* key;
    } cases[] = {
        {1, "teach_first"},  // the first level, whatever it holds
        {2, ""},             // only rooks again
        {3, "teach_b"},      // bishop and knight are new: the bishop first
        {4, "teach_trigger"},
        {5, "teach_carry"},  // and a queen: the carried piece comes first
        {6, "teach_p"},      // the queen was seen on level 5
        {7, ""},             // no such level
    };
    for (const auto& c : cases) EXPECT_EQ(TeachingLine::KeyFor(levels, c.level), c.key) << c.level;
}

TEST(TeachingLineTest, WhatTriggersCanDoIsTaughtOnceEach) {
    // Rook trigger first (the plain line), then each new thing a trigger does.
    const auto levels = nlohmann::json::parse(R"({"levels": [
        {"id": 1, "board": "kxt\nr.q"},
        {"id": 2, "board": "kxt\nr..", "movables": [{"targetPiece": "Hook",
            "trigger": {"x": 1, "y": 1}, "blocks": [{"steps": 1, "direction": "Up",
            "pieces": [{"x": 2, "y": 1}]}]}]},
        {"id": 3, "board": "kxt\nq..", "movables": [{"targetPiece": "Queen",
            "trigger": {"x": 1, "y": 1}, "blocks": [{"steps": 1, "direction": "Up",
            "pieces": [{"x": 2, "y": 1}]}]}]},
        {"id": 4, "board": "kxt\nq..", "movables": [{"targetPiece": "Queen",
            "trigger": {"x": 1, "y": 1}, "blocks": [{"steps": 1, "direction": "Up",
            "pieces": [{"x": 2, "y": 1}]}, {"steps": 1, "direction": "Up",
            "pieces": [{"x": 0, "y": 1}]}]}]},
        {"id": 5, "board": "kxt\nq..", "movables": [{"targetPiece": "Any",
            "trigger": {"x": 1, "y": 1}, "blocks": [{"steps": 1, "direction": "Down",
            "pieces": [{"x": 2, "y": 1}]}]}]},
        {"id": 6, "board": "kxt\nq..", "movables": [{"targetPiece": "Queen",
            "trigger": {"x": 1, "y": 1}, "blocks": [{"steps": 1, "direction": "Up",
            "pieces": [{"x": 1, "y": 1}]}]}]},
        {"id": 7, "board": "kxt\nq..", "movables": [{"targetPiece": "Any",
            "trigger": {"x": 1, "y": 1}, "blocks": [{"steps": 1, "direction": "Right",
            "pieces": [{"x": 1, "y": 1}]}]}]}
    ]})")
                            .get<LevelCollection>();
    const struct {
        int level;
        const char* key;
    } cases[] = {
        {2, "teach_trigger"},
        {3, "teach_trigger_q"},
        {4, "teach_two_blocks"},   // the queen's trigger was seen on level 3
        {5, "teach_trigger_any"},  // before the slide past the bottom edge
        {6, "teach_riding"},       // the off-board slide came on level 5
        {7, ""},                   // an Any trigger riding: both seen before
    };
    for (const auto& c : cases) EXPECT_EQ(TeachingLine::KeyFor(levels, c.level), c.key) << c.level;
}
