#pragma once

#include <string>

#include "engine/core/ColorRGBA.h"
#include "engine/core/Vec2.h"

class Label;
class RectTransform;
class SceneObject;

// Small building blocks the ad screens share, in the game's palette.
namespace AdScreenParts {

inline constexpr ColorRGBA kBackdrop{0.07f, 0.09f, 0.14f, 0.97f};
inline constexpr ColorRGBA kCard{0.15f, 0.18f, 0.25f, 1.0f};
inline constexpr ColorRGBA kGold{0.93f, 0.75f, 0.35f, 1.0f};
inline constexpr ColorRGBA kInk{0.96f, 0.95f, 0.91f, 1.0f};
inline constexpr ColorRGBA kMuted{0.72f, 0.75f, 0.82f, 1.0f};
inline constexpr ColorRGBA kDark{0.07f, 0.09f, 0.14f, 1.0f};

RectTransform& Box(SceneObject& object, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size);
// A label bound to a language key (none when `key` is empty); it lets presses through.
Label& Text(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
            float fontSize, ColorRGBA color, bool bold, const std::string& key);
// The small "Ad" tag every ad carries; pale, so it never reads as a board square.
void Badge(SceneObject& parent, Vec2 anchor, Vec2 position);

}  // namespace AdScreenParts
