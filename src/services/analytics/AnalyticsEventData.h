#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Quillmoor::Analytics {

using AnalyticsValue = std::variant<std::string, bool, int>;

// The text form the services use for a value: a bool as True or False, an int in decimal
// digits, a string as it is.
std::string ToText(const AnalyticsValue& value);

// An event's parameters: names to values, kept in the order they were added (the
// game-events id and the cloud parameter list are built in that order).
class AnalyticsEventData {
public:
    using Entry = std::pair<std::string, AnalyticsValue>;

    AnalyticsEventData() = default;
    AnalyticsEventData(std::initializer_list<Entry> entries);

    // Adds at the end; a key already there keeps its place and takes the new value.
    void Add(const std::string& key, AnalyticsValue value);
    bool ContainsKey(const std::string& key) const;
    const AnalyticsValue* Find(const std::string& key) const;
    bool Remove(const std::string& key);

    bool Empty() const { return entries_.empty(); }
    size_t Size() const { return entries_.size(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

}  // namespace Quillmoor::Analytics
