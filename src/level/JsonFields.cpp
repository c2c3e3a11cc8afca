/*
 * Reads typed values out of JSON records and throws JsonFieldError, naming the field, when one is
 * missing or does not fit. The readers fetch their value through Required, check its type and
 * range, and only then convert it. Helpers that read nested values add their place to the error's
 * path on its way out.
 */
#include "level/JsonFields.h"

#include <cmath>
#include <limits>
#include <string_view>

namespace json_fields {

namespace {

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

// Integers only: 3.0 or "3" in an int field is a mistake in the file, not a 3.
bool ToInt(const Json& value, long long& out) {
    // Must come before the signed test, which is true for unsigned values as well: a number above
    // the long long range would wrap there and could pass as a small one.
    if (value.is_number_unsigned()) {
        const auto u = value.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(std::numeric_limits<int>::max())) return false;
        out = static_cast<long long>(u);
        return true;
    }
    if (value.is_number_integer()) {
        out = value.get<long long>();
        // `out` is written even when the result is false, so callers must go by the return value.
        return out >= std::numeric_limits<int>::min() && out <= std::numeric_limits<int>::max();
    }
    return false;
}

float Number(const Json& value, const char* field) {
    if (!value.is_number())
        throw JsonFieldError(field, "expected a number, got " + TypeName(value));
    const double d = value.get<double>();
    // Squares are floats; a double beyond their range has no float to become.
    if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max())))
        throw JsonFieldError(field, "number " + value.dump() + " is out of range");
    return static_cast<float>(d);
}

Vec2 Vec2Value(const Json& value, const std::string& where) {
    if (!value.is_object())
        throw JsonFieldError(where,
                             "expected an object with \"x\" and \"y\", got " + TypeName(value));
    // The inner reads know only "x" or "y". For a bad y in the third entry of a list "cells", the
    // error names field "y" and gets the path "cells[2]". The catch is by reference and the bare
    // throw passes on that same object, so the added step is kept.
    try {
        return {Number(Required(value, "x"), "x"), Number(Required(value, "y"), "y")};
    } catch (JsonFieldError& e) {
        e.Enclose(where);
        throw;
    }
}

}  // namespace

std::string TypeName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a fractional number";
        // Kinds without a phrase of their own, such as binary data, fall back to the library's
        // name.
        default:
            return std::string("a ") + value.type_name();
    }
}

// The result refers into `record`, so it must not outlive it. A null value counts as present here
// and fails later in the reader's type check. On a value that is not an object, find gives end(),
// so the field is reported as missing.
const Json& Required(const Json& record, const char* field) {
    auto it = record.find(field);
    if (it == record.end()) throw JsonFieldError(field, "missing");
    return *it;
}

// Absent and null both give nullptr, so a caller needs one test for "not given". The pointer leads
// into `record`.
const Json* Optional(const Json& record, const char* field) {
    auto it = record.find(field);
    if (it == record.end() || it->is_null()) return nullptr;
    return &*it;
}

int Int(const Json& record, const char* field) {
    const Json& value = Required(record, field);
    long long n = 0;
    if (ToInt(value, n)) return static_cast<int>(n);
    // ToInt fails for two reasons; an integer that got here was too large or too small, and
    // anything else has the wrong type.
    if (value.is_number_integer())
        throw JsonFieldError(field, "integer " + value.dump() + " is out of range");
    throw JsonFieldError(field, "expected an integer, got " + TypeName(value));
}

std::string String(const Json& record, const char* field) {
    const Json& value = Required(record, field);
    if (!value.is_string())
        throw JsonFieldError(field, "expected a string, got " + TypeName(value));
    return value.get<std::string>();
}

Vec2 ReadVec2(const Json& record, const char* field) {
    return Vec2Value(Required(record, field), field);
}

std::vector<Vec2> Vec2List(const Json& record, const char* field) {
    const Json& list = Required(record, field);
    if (!list.is_array()) throw JsonFieldError(field, "expected an array, got " + TypeName(list));
    std::vector<Vec2> out;
    out.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i)
        out.push_back(Vec2Value(list[i], std::string(field) + "[" + std::to_string(i) + "]"));
    return out;
}

// Accepts an integer or a comma-separated list of names, whose values are combined with a bitwise
// or. If two names stand for 1 and 2, listing both gives 3, which passes only when `count` is
// above 3. Names must match exactly, letter case included.
int EnumValue(const Json& record, const char* field, int count, const char* typeName,
              const std::function<std::string(int)>& nameOf) {
    const Json& value = Required(record, field);
    long long result = 0;
    if (value.is_string()) {
        const std::string& names = value.get_ref<const std::string&>();
        bool any = false;
        std::string_view rest = names;
        while (true) {
            const auto comma = rest.find(',');
            // Without a comma, substr takes all that is left. Blank entries are skipped, so a
            // trailing comma does no harm.
            const std::string_view entry = Trim(rest.substr(0, comma));
            if (!entry.empty()) {
                int found = -1;
                // The search stops at the first match, so the lowest value wins if two share a
                // name.
                for (int v = 0; v < count && found < 0; ++v)
                    if (nameOf(v) == entry) found = v;
                if (found < 0)
                    throw JsonFieldError(field, "unknown name \"" + std::string(entry) + "\"");
                result |= found;
                any = true;
            }
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
        // An empty string would silently become value 0.
        if (!any) throw JsonFieldError(field, "no name given in \"" + names + "\"");
    } else if (value.is_number_integer()) {
        // An integer beyond int's range becomes -1 so that the range check below rejects it, with
        // the number as written in the message.
        if (!ToInt(value, result)) result = -1;
    } else {
        throw JsonFieldError(field, "expected an integer or a name, got " + TypeName(value));
    }
    // Out-of-range values would index past the piece and direction tables later.
    if (result < 0 || result >= count)
        throw JsonFieldError(field, value.dump() + " is not a " + typeName + " value (0 to " +
                                        std::to_string(count - 1) + ")");
    return static_cast<int>(result);
}

}  // namespace json_fields
