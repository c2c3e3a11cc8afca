#pragma once

// The share codes from the command line:
//   kingsway-levels encode FILE --level N   the level's code on one line
//   kingsway-levels decode CODE             the level as a level file of its own
namespace LevelCodeCommands {
// Whether argv names one of the two commands; if so, *exitCode is the program's result.
bool Run(int argc, char** argv, int* exitCode);
}  // namespace LevelCodeCommands
