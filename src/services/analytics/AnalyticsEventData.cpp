/*
 * Stores event parameters in a vector searched from the front, which preserves insertion order at
 * the cost of a linear lookup.
 */
#include "services/analytics/AnalyticsEventData.h"

#include <algorithm>

namespace Quillmoor::Analytics {

std::string ToText(const AnalyticsValue& value) {
    if (const auto* b = std::get_if<bool>(&value)) return *b ? "True" : "False";
    if (const auto* i = std::get_if<int>(&value)) return std::to_string(*i);
    return std::get<std::string>(value);
}

// Goes through Add, so a key repeated in the list keeps its first place and its last value.
AnalyticsEventData::AnalyticsEventData(std::initializer_list<Entry> entries) {
    for (const Entry& e : entries) Add(e.first, e.second);
}

// For example, adding a=1, b=2 and then a=3 leaves a=3, b=2.
void AnalyticsEventData::Add(const std::string& key, AnalyticsValue value) {
    for (Entry& e : entries_)
        if (e.first == key) {
            e.second = std::move(value);
            return;
        }
    entries_.emplace_back(key, std::move(value));
}

bool AnalyticsEventData::ContainsKey(const std::string& key) const {
    return Find(key) != nullptr;
}

// The pointer leads into the vector, so adding a new key or removing one can invalidate it.
const AnalyticsValue* AnalyticsEventData::Find(const std::string& key) const {
    for (const Entry& e : entries_)
        if (e.first == key) return &e.second;
    return nullptr;
}

bool AnalyticsEventData::Remove(const std::string& key) {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [&](const Entry& e) { return e.first == key; });
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
}

}  // namespace Quillmoor::Analytics
