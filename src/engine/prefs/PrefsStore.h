#pragma once

#include <optional>
#include <string>

#include "engine/core/Event.h"

// The persistent preferences store: ints, floats and strings by key, kept from one run
// to the next. The game reads and writes through PrefsStore::Instance; which backend sits
// behind it (a JSON file in the settings folder, or memory in tests) is the app's choice.
// A key holds one value of one type: reading it as another type gives the fallback.
class PrefsStore {
public:
    virtual ~PrefsStore() = default;

    virtual bool HasKey(const std::string& key) const = 0;
    virtual int GetInt(const std::string& key, int fallback = 0) const = 0;
    virtual float GetFloat(const std::string& key, float fallback = 0.0f) const = 0;
    virtual std::string GetString(const std::string& key,
                                  const std::string& fallback = "") const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;

    // Removes the key and its value; nothing happens for a key not there.
    virtual void DeleteKey(const std::string& key) = 0;

    // Writes pending changes out; the frame loop calls it at the end of every frame.
    virtual void Flush() {}

    // Raised by every backend on every Set*, changed value or not, with the value in its
    // text form (ints in decimal, floats in shortest form, strings as they are). The
    // headless trace listens here.
    static Event<const std::string& /*key*/, const std::string& /*valueText*/>& OnWrite() {
        static Event<const std::string&, const std::string&> writes;
        return writes;
    }

    // The store the game uses; set by the app (or a test) before the scene is built.
    static inline PrefsStore* Instance = nullptr;
};
