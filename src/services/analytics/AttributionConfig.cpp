/*
 * Maps the attribution settings to the lowercase words written to the journal.
 */
#include "services/analytics/AttributionConfig.h"

namespace Quillmoor::Analytics {

const char* ToText(AttributionEnvironment environment) {
    // Any value other than Production reads as sandbox.
    return environment == AttributionEnvironment::Production ? "production" : "sandbox";
}

const char* ToText(AttributionLogLevel level) {
    switch (level) {
        case AttributionLogLevel::Verbose:
            return "verbose";
        case AttributionLogLevel::Debug:
            return "debug";
        case AttributionLogLevel::Info:
            return "info";
        case AttributionLogLevel::Warn:
            return "warn";
        case AttributionLogLevel::Error:
            return "error";
        case AttributionLogLevel::Suppress:
            return "suppress";
    }
    // Reached only by a value outside the named levels, such as one cast from an integer.
    return "info";
}

}  // namespace Quillmoor::Analytics
