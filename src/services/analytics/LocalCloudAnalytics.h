#pragma once

#include <string>
#include <vector>

namespace Quillmoor::Analytics {

// A cloud analytics service, kept on this machine: a named event with a list of named
// string parameters.
class LocalCloudAnalytics {
public:
    struct Parameter {
        std::string name;
        std::string value;
    };

    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);
};

}  // namespace Quillmoor::Analytics
