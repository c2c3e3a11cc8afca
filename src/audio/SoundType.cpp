/*
 * Converts sound groups to and from text and reads them from JSON, where a name goes through the
 * same lookup as plain text.
 */
#include "audio/SoundType.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

std::string ToText(SoundType type) {
    switch (type) {
        case SoundType::BGM:
            return "BGM";
        case SoundType::SFX:
            return "SFX";
    }
    // Reached by 0 and by other values without a case above; 0 prints as "0".
    return std::to_string(static_cast<int>(type));
}

std::optional<SoundType> SoundTypeFromText(std::string_view name) {
    if (name == "BGM") return SoundType::BGM;
    if (name == "SFX") return SoundType::SFX;
    return std::nullopt;
}

// Assigns `type` only on success; a failed read throws and leaves it as it was.
void from_json(const nlohmann::json& j, SoundType& type) {
    if (j.is_number_integer()) {
        const auto value = j.get<long long>();
        // Compared before narrowing: cast to int first, 4294967317 could wrap to 21 and pass as
        // BGM.
        if (value == 0 || value == static_cast<int>(SoundType::BGM) ||
            value == static_cast<int>(SoundType::SFX)) {
            type = static_cast<SoundType>(value);
            return;
        }
        throw std::runtime_error("Unknown SoundType value " + std::to_string(value));
    }
    if (j.is_string()) {
        const auto& name = j.get_ref<const std::string&>();
        if (auto value = SoundTypeFromText(name)) {
            type = *value;
            return;
        }
        throw std::runtime_error("Unknown SoundType name \"" + name + "\"");
    }
    throw std::runtime_error("SoundType must be a number or a name, not " + j.dump());
}
