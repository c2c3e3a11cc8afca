#include "app/WindowGame.h"

#include <iostream>

// Replaced by the windowed platform once it is linked in.
int RunWindowed(const CommandLine&) {
    std::cerr << "kingsway: this build has no window; run with --headless\n";
    return 1;
}
