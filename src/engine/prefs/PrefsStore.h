#pragma once

#include <optional>
#include <string>

// The persistent preferences store: ints, floats and strings by key, kept from one run
// to the next. The game reads and writes through PrefsStore::Instance; which backend sits
// behind it (a JSON file in the settings folder, or memory in tests) is the app's choice.
class PrefsStore {
public:
    virtual ~PrefsStore() = default;

    virtual bool HasKey(const std::string& key) const = 0;
    virtual int GetInt(const std::string& key, int fallback = 0) const = 0;
    virtual float GetFloat(const std::string& key, float fallback = 0.0f) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& fallback = "") const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;

    // Writes pending changes out; the frame loop calls it at the end of every frame.
    virtual void Flush() {}

    // The store the game uses; set by the app (or a test) before the scene is built.
    static inline PrefsStore* Instance = nullptr;
};
