/*
 * Converts sound identifiers to and from text and reads them from JSON, with one table of value
 * and name pairs behind all three functions. Lookups are linear and names must match exactly,
 * including case.
 */
#include "audio/AudioTypes.h"

#include <array>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

namespace {

// A new enumerator needs an entry here and a larger array size. Without the entry ToText prints
// its number and from_json refuses it, even as a number.
constexpr std::array<std::pair<AudioTypes, std::string_view>, 12> kNames{{
    {AudioTypes::None, "None"},
    {AudioTypes::BGM_Theme, "BGM_Theme"},
    {AudioTypes::SFX_MenuClick, "SFX_MenuClick"},
    {AudioTypes::SFX_PiecePick, "SFX_PiecePick"},
    {AudioTypes::SFX_PieceMove, "SFX_PieceMove"},
    {AudioTypes::SFX_LevelComplete, "SFX_LevelComplete"},
    {AudioTypes::SFX_Spin, "SFX_Spin"},
    {AudioTypes::SFX_Flip, "SFX_Flip"},
    {AudioTypes::SFX_TriggerPress, "SFX_TriggerPress"},
    {AudioTypes::SFX_TriggerMove, "SFX_TriggerMove"},
    {AudioTypes::SFX_PieceRelease, "SFX_PieceRelease"},
    {AudioTypes::SFX_KingMovement, "SFX_KingMovement"},
}};

}  // namespace

std::string ToText(AudioTypes type) {
    for (auto& [value, name] : kNames)
        if (value == type) return std::string(name);
    return std::to_string(static_cast<int>(type));
}

std::optional<AudioTypes> AudioTypesFromText(std::string_view name) {
    for (auto& [value, text] : kNames)
        if (text == name) return value;
    return std::nullopt;
}

void from_json(const nlohmann::json& j, AudioTypes& type) {
    if (j.is_number_integer()) {
        // Compared as long long, because narrowing to int first could turn a bad value into a
        // valid one: 4294967306 would typically become 10, SFX_MenuClick.
        const auto value = j.get<long long>();
        for (auto& entry : kNames) {
            if (static_cast<long long>(entry.first) == value) {
                type = entry.first;
                return;
            }
        }
        throw std::runtime_error("Unknown AudioTypes value " + std::to_string(value));
    }
    if (j.is_string()) {
        const auto& name = j.get_ref<const std::string&>();
        if (auto value = AudioTypesFromText(name)) {
            type = *value;
            return;
        }
        throw std::runtime_error("Unknown AudioTypes name \"" + name + "\"");
    }
    // Fractional numbers end up here too, so 10.0 is refused although 10 is accepted.
    throw std::runtime_error("AudioTypes must be a number or a name, not " + j.dump());
}
