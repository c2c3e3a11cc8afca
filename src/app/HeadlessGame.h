#pragma once

#include <ostream>

#include "app/CommandLine.h"

// Runs the game without a window: frames of exactly 1/60 s, silent audio, everything
// observable written to the trace. Returns the exit code: 0 at the end of the script, 1
// with an error line for a script or a level file it cannot run.
int RunHeadless(const CommandLine& options, std::ostream& traceOut);
