/*
 * Formats effects as single trace lines. Log lines and preference writes reach Write through
 * subscriptions made in the constructor, other kinds by direct calls.
 */
#include "platform/headless/trace/TraceWriter.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"

TraceWriter::TraceWriter(std::ostream& out, std::function<double()> clock)
    : out_(out), clock_(std::move(clock)) {
    // The handlers capture this, so the subscriptions are kept as members and the writer can't be
    // copied.
    logLines_ = Log::Lines().Subscribe([this](LogLevel level, const std::string& line) {
        Write(level == LogLevel::Error ? "error" : "log", line);
    });
    prefsWrites_ = PrefsStore::OnWrite().Subscribe(
        [this](const std::string& key, const std::string& valueText) {
            Write("prefs", key + " " + valueText);
        });
}

void TraceWriter::Write(std::string_view kind, std::string_view details) {
    double t = clock_ ? clock_() : 0.0;
    // Time 12.3456 and kind "log" start the line with "t=12.346 log".
    std::string line = fmt::format("t={:.3f} {}", t, kind);
    if (!details.empty()) {
        line += ' ';
        for (char c : details) {
            if (c == '\n') {
                line += "\\n";
            } else if (c != '\r') {
                // Carriage returns are dropped, so a Windows line break also becomes a single \n.
                line += c;
            }
        }
    }
    line += '\n';
    out_ << line;
    out_.flush();
}
