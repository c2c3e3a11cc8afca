#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/prefs/PrefsStore.h"

// Preferences kept in memory only: the backend of tests, and the working copy that the
// file backend saves. Each key holds exactly one typed value.
class MemoryPrefsStore : public PrefsStore {
public:
    using Value = std::variant<int, float, std::string>;

    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int fallback = 0) const override;
    float GetFloat(const std::string& key, float fallback = 0.0f) const override;
    std::string GetString(const std::string& key, const std::string& fallback = "") const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;

    const std::map<std::string, Value>& Values() const { return values_; }

protected:
    // Replaces every value at once, without raising OnWrite (loading, not writing).
    void ReplaceAll(std::map<std::string, Value> values) { values_ = std::move(values); }
    // Called after a Set* that changed what the store holds.
    virtual void OnChanged() {}

private:
    void Put(const std::string& key, Value value, const std::string& valueText);
    template <class T>
    const T* Find(const std::string& key) const;

    std::map<std::string, Value> values_;
};
