#pragma once

#include <functional>
#include <ostream>
#include <string_view>

#include "engine/core/Event.h"

// Writes the headless trace: one line per observable effect, "t=<game seconds, 3
// decimals> <kind> <details>", flushed at once so a crash loses nothing already written.
// Log lines (kinds log and error) and preference writes (kind prefs) arrive by themselves
// while it lives; the other kinds come through Write. The stream must outlive it.
class TraceWriter {
public:
    TraceWriter(std::ostream& out, std::function<double()> clock);
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    // One line of `kind`; line breaks inside `details` are written as \n so that every
    // effect stays on one line.
    void Write(std::string_view kind, std::string_view details);

private:
    std::ostream& out_;
    std::function<double()> clock_;
    Subscription logLines_;
    Subscription prefsWrites_;
};
