/*
 * Sends each formatted line to stderr, then to the open log file, then to the subscribers of
 * Lines, each stage independent of the others. The settings, the loggers and the event are
 * function-local statics, built on first use, so a line can be logged even while other globals are
 * still being set up. The spdlog sinks are the single-threaded kind and take no lock, so writes
 * must not overlap.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace {
bool& ConsoleEnabled() {
    static bool enabled = true;
    return enabled;
}
LogLevel& ConsoleLevel() {
    static LogLevel level = LogLevel::Warning;
    return level;
}
std::shared_ptr<spdlog::logger>& File() {
    static std::shared_ptr<spdlog::logger> file;
    return file;
}
spdlog::logger& Console() {
    static auto logger = [] {
        auto l = spdlog::stderr_color_st("kingsway");
        l->set_pattern("[%l] %v");
        return l;
    }();
    return *logger;
}
}  // namespace

Event<LogLevel, const std::string&>& Log::Lines() {
    static Event<LogLevel, const std::string&> lines;
    return lines;
}

void Log::SetConsoleEnabled(bool enabled) {
    ConsoleEnabled() = enabled;
}

void Log::SetConsoleLevel(LogLevel minimum) {
    ConsoleLevel() = minimum;
}

bool Log::OpenFile(const std::string& path, std::string& error) {
    try {
        // The true truncates an existing file; a path that cannot be opened throws here, before
        // File() is touched, so an earlier log file stays in use.
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_st>(path, true);
        auto file = std::make_shared<spdlog::logger>("kingsway-file", sink);
        file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
        // Info is the lowest level written here, so every line is flushed at once.
        file->flush_on(spdlog::level::info);
        File() = std::move(file);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

void Log::CloseFile() {
    File().reset();
}

namespace {
void WriteTo(spdlog::logger& logger, LogLevel level, const std::string& line) {
    switch (level) {
        case LogLevel::Error:
            // The line goes in as an argument, not as the pattern, so braces in it are printed as
            // they are.
            logger.error("{}", line);
            break;
        case LogLevel::Warning:
            logger.warn("{}", line);
            break;
        case LogLevel::Info:
            logger.info("{}", line);
            break;
    }
}
}  // namespace

void Log::Write(LogLevel level, const std::string& line) {
    if (ConsoleEnabled() && level >= ConsoleLevel()) WriteTo(Console(), level, line);
    if (File()) WriteTo(*File(), level, line);
    Lines().Raise(level, line);
}

LogCapture::LogCapture() {
    sub_ = Log::Lines().Subscribe([this](LogLevel level, const std::string& line) {
        (level == LogLevel::Error ? errors_ : infos_).push_back(line);
        all_.push_back(line);
    });
}

bool LogCapture::Contains(std::string_view line) const {
    return std::find(all_.begin(), all_.end(), line) != all_.end();
}

void LogCapture::Clear() {
    infos_.clear();
    errors_.clear();
    all_.clear();
}
