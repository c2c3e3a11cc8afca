#pragma once

// The debug log. Lines are formatted with "{0}" placeholders and the text forms of
// TextForm.h, then go to every sink that listens (the trace, a test's LogCapture), to the
// log file when one is open, and to stderr from the console level up (warnings and errors
// unless the player asks for more). Log::Info("Moving tiles in direction: {0}", v).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/TextForm.h"

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    template <class... Args>
    static void Info(std::string_view pattern, const Args&... args) {
        Write(LogLevel::Info, text::Format(pattern, args...));
    }
    template <class... Args>
    static void Warning(std::string_view pattern, const Args&... args) {
        Write(LogLevel::Warning, text::Format(pattern, args...));
    }
    template <class... Args>
    static void Error(std::string_view pattern, const Args&... args) {
        Write(LogLevel::Error, text::Format(pattern, args...));
    }
    static void Write(LogLevel level, const std::string& line);

    // Every written line, after it is formatted.
    static Event<LogLevel, const std::string&>& Lines();

    // Whether lines also go to stderr; tests and the headless driver switch it off.
    static void SetConsoleEnabled(bool enabled);
    // The least level that reaches stderr; Warning by default.
    static void SetConsoleLevel(LogLevel minimum);
    // Every line also goes to this file, which starts empty; false with the reason in
    // `error` when it cannot be opened. CloseFile stops it.
    static bool OpenFile(const std::string& path, std::string& error);
    static void CloseFile();
};

// Records log lines for as long as it lives (tests).
class LogCapture {
public:
    LogCapture();
    const std::vector<std::string>& Infos() const { return infos_; }
    const std::vector<std::string>& Errors() const { return errors_; }
    // Every line in order, errors included.
    const std::vector<std::string>& All() const { return all_; }
    bool Contains(std::string_view line) const;
    void Clear();

private:
    std::vector<std::string> infos_, errors_, all_;
    Subscription sub_;
};
