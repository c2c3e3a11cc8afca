#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

// The group a sound belongs to, which decides which mute and volume operations reach it.
// A record's type of 0 (before scene data sets it) belongs to neither group.
enum class SoundType { BGM = 21, SFX = 22 };

// "BGM" or "SFX"; any other value prints as its number.
std::string ToText(SoundType type);
std::optional<SoundType> SoundTypeFromText(std::string_view name);

// Scene data may give the group as its number (0, 21, 22) or its name ("BGM", "SFX").
void from_json(const nlohmann::json& j, SoundType& type);
