#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace {
bool& ConsoleEnabled() {
    static bool enabled = true;
    return enabled;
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

void Log::Write(LogLevel level, const std::string& line) {
    if (ConsoleEnabled()) {
        if (level == LogLevel::Error)
            Console().error("{}", line);
        else
            Console().info("{}", line);
    }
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
