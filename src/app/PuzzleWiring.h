#pragma once

struct GameOptions;
class PuzzleMode;

// Hands the puzzles what only the app may know: the player's local day (the one given on
// the command line, else the clock's), the seed that makes their fresh puzzles their own,
// and whether puzzles are made in the frame asking (headless runs).
void WirePuzzles(PuzzleMode& mode, const GameOptions& options);
