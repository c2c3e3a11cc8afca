#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

// The names of every sound of the game. There is no 18, and 2 to 9 are free.
enum class AudioTypes {
    None = 0,
    BGM_Theme = 1,
    SFX_MenuClick = 10,
    SFX_PiecePick = 11,
    SFX_PieceMove = 12,
    SFX_LevelComplete = 13,
    SFX_Spin = 14,
    SFX_Flip = 15,
    SFX_TriggerPress = 16,
    SFX_TriggerMove = 17,
    SFX_PieceRelease = 19,
    SFX_KingMovement = 20
};

// The enum's name ("SFX_PieceMove"); a value without a name prints as its number.
std::string ToText(AudioTypes type);
// The value of a name, or nothing for a name that is not one.
std::optional<AudioTypes> AudioTypesFromText(std::string_view name);

// Scene data may give the value as its number or its name; anything else is an error.
void from_json(const nlohmann::json& j, AudioTypes& type);
