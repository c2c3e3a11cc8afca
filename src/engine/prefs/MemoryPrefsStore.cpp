/*
 * Keeps the values in an ordered map and answers reads from it, giving the fallback when a key is
 * missing or holds another type. The setters meet in Put, which stores the value, raises OnWrite
 * whether or not it changed, and calls OnChanged only when it did.
 */
#include "engine/prefs/MemoryPrefsStore.h"

#include <cstdint>
#include <cstring>

#include "engine/core/TextForm.h"

namespace {
uint32_t BitsOf(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);  // std::bit_cast, which the web's libc++ lacks
    return bits;
}

// Bitwise for floats, so that -0 replacing 0 (or a NaN) still counts as a change.
bool SameValue(const MemoryPrefsStore::Value& a, const MemoryPrefsStore::Value& b) {
    // An int 1 replacing a float 1.0 counts as a change, and equal types are what std::get below
    // relies on.
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        return BitsOf(*fa) == BitsOf(std::get<float>(b));
    }
    return a == b;
}
}  // namespace

template <class T>
const T* MemoryPrefsStore::Find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

bool MemoryPrefsStore::HasKey(const std::string& key) const {
    return values_.contains(key);
}

int MemoryPrefsStore::GetInt(const std::string& key, int fallback) const {
    const int* v = Find<int>(key);
    return v ? *v : fallback;
}

float MemoryPrefsStore::GetFloat(const std::string& key, float fallback) const {
    const float* v = Find<float>(key);
    return v ? *v : fallback;
}

std::string MemoryPrefsStore::GetString(const std::string& key, const std::string& fallback) const {
    const std::string* v = Find<std::string>(key);
    return v ? *v : fallback;
}

void MemoryPrefsStore::SetInt(const std::string& key, int value) {
    Put(key, value, text::ToText(value));
}

void MemoryPrefsStore::SetFloat(const std::string& key, float value) {
    Put(key, value, text::ToText(value));
}

void MemoryPrefsStore::SetString(const std::string& key, const std::string& value) {
    Put(key, value, value);
}

void MemoryPrefsStore::DeleteKey(const std::string& key) {
    // A deletion raises no OnWrite, and deleting an absent key does not count as a change.
    if (values_.erase(key) != 0) OnChanged();
}

void MemoryPrefsStore::Put(const std::string& key, Value value, const std::string& valueText) {
    auto it = values_.find(key);
    // Compared before the assignment, which overwrites the old value. Listeners of OnWrite then
    // already find the new one in the store.
    bool changed = it == values_.end() || !SameValue(it->second, value);
    values_[key] = std::move(value);
    OnWrite().Raise(key, valueText);
    if (changed) OnChanged();
}
