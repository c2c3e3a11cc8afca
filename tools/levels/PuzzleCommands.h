#pragma once

// The game's own puzzles, as the player gets them:
//   kingsway-levels generate --seed S --difficulty easy|medium|hard [--levels FILE]
//   kingsway-levels daily YYYY-MM-DD [--levels FILE]
// print the level (its board, its record) and its share code. FILE holds the levels a
// puzzle must not copy: the game's own (assets/levels.json) unless told otherwise.
//   kingsway-levels generate --check-band N [--difficulty D] [--first-seed S] [--jobs J]
// makes N puzzles of each difficulty (or of D) from seeds S on (1000), J at a time, measures
// each afresh (band, the shipped levels' measures, triggers, code) and prints the figures;
// exit 1 when any falls short, each named by its seed.
bool WantsPuzzle(int argc, char** argv);
int Puzzle(int argc, char** argv);  // argv[0] is "generate"
int Daily(int argc, char** argv);   // argv[0] is "daily"
