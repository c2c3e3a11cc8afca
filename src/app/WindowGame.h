#pragma once

#include "app/CommandLine.h"

// Runs the game in a real window with sound. Returns the exit code.
int RunWindowed(const CommandLine& options);
