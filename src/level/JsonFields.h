#pragma once

// Readers for the fields of level-file records. Each one checks the JSON type strictly and
// throws JsonFieldError naming the field, so that a typo in the file is reported where it
// is instead of turning into a silent default.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Vec2.h"
#include "level/JsonFieldError.h"

namespace json_fields {

using Json = nlohmann::json;

// "a string", "an array", "null": for messages.
std::string TypeName(const Json& value);

// The value of a field that must be present (a null is present; its reader rejects it).
const Json& Required(const Json& record, const char* field);
// The value of a field, or nullptr when it is missing or null.
const Json* Optional(const Json& record, const char* field);

int Int(const Json& record, const char* field);
std::string String(const Json& record, const char* field);
// An object with the number keys "x" and "y".
Vec2 ReadVec2(const Json& record, const char* field);
std::vector<Vec2> Vec2List(const Json& record, const char* field);

// An enum written as an integer or as names separated by commas (OR-ed, empty entries
// skipped). Names match exactly, letter case included. The result must be one of the
// values 0 to count - 1, each named by nameOf.
int EnumValue(const Json& record, const char* field, int count, const char* typeName,
              const std::function<std::string(int)>& nameOf);

template <class E>
E Enum(const Json& record, const char* field, int count, const char* typeName) {
    return static_cast<E>(
        EnumValue(record, field, count, typeName, [](int v) { return ToText(static_cast<E>(v)); }));
}

// An array of records, each filled by the record's from_json. With `optional`, a missing
// or null field means no records.
template <class T>
std::vector<T> Records(const Json& record, const char* field, bool optional = false) {
    const Json* list = optional ? Optional(record, field) : &Required(record, field);
    std::vector<T> out;
    if (!list) return out;
    if (!list->is_array()) throw JsonFieldError(field, "expected an array, got " + TypeName(*list));
    out.reserve(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        if (!entry.is_object())
            throw JsonFieldError(field, "entry " + std::to_string(i) +
                                            " should be an object, got " + TypeName(entry));
        T value{};
        try {
            from_json(entry, value);
        } catch (JsonFieldError& e) {
            // Only to add where the record sits; the error goes on up.
            e.Enclose(std::string(field) + "[" + std::to_string(i) + "]");
            throw;
        }
        out.push_back(std::move(value));
    }
    return out;
}

}  // namespace json_fields
