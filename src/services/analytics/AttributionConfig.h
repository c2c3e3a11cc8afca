/*
 * Holds the start settings that AttributionAgent::Start reads, along with the text forms of its
 * two enums.
 */
#pragma once

#include <string>

namespace Quillmoor::Analytics {

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Suppress };

// How the install-attribution service is started.
struct AttributionConfig {
    // Token, environment and the suppress flag must be given, as there is no default constructor;
    // the log level and background sending start from their defaults and can be changed
    // afterwards.
    AttributionConfig(std::string token, AttributionEnvironment env, bool allowSuppress)
        : appToken(std::move(token)), environment(env), allowSuppressLogLevel(allowSuppress) {}

    std::string appToken;
    AttributionEnvironment environment;
    bool allowSuppressLogLevel;
    AttributionLogLevel logLevel = AttributionLogLevel::Warn;
    bool sendInBackground = false;
};

const char* ToText(AttributionEnvironment environment);
const char* ToText(AttributionLogLevel level);

}  // namespace Quillmoor::Analytics
