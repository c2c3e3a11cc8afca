#pragma once

// The look shared by the menu panels: the palette, rounded cards, text, row buttons and
// on/off switches. Layout is in canvas units (1080x1920 portrait, 1920x1080 landscape).

#include <string>

#include "engine/core/ColorRGBA.h"
#include "engine/core/Vec2.h"

class Button;
class CanvasGroup;
class Image;
class Label;
class RectTransform;
class SceneObject;
class SpriteToggle;

namespace panel {

// A night-blue room with a gold accent, as the other screens.
inline constexpr ColorRGBA kBackdrop{0.07f, 0.09f, 0.14f, 1.0f};
inline constexpr ColorRGBA kDim{0.03f, 0.04f, 0.07f, 0.72f};
inline constexpr ColorRGBA kCard{0.15f, 0.18f, 0.25f, 0.97f};
inline constexpr ColorRGBA kCardSoft{0.15f, 0.18f, 0.25f, 0.88f};
inline constexpr ColorRGBA kRow{0.21f, 0.25f, 0.34f, 1.0f};
inline constexpr ColorRGBA kSection{0.11f, 0.13f, 0.19f, 1.0f};
inline constexpr ColorRGBA kGold{0.93f, 0.75f, 0.35f, 1.0f};
inline constexpr ColorRGBA kInk{0.96f, 0.95f, 0.91f, 1.0f};
inline constexpr ColorRGBA kMuted{0.72f, 0.75f, 0.82f, 1.0f};
inline constexpr ColorRGBA kOff{0.38f, 0.41f, 0.49f, 1.0f};

// Icons are glyphs of the shipped font.
inline constexpr const char* kIconOn = "\u2713";   // check mark
inline constexpr const char* kIconOff = "\u2715";  // cross
inline constexpr const char* kIconGear = "\u2699";
inline constexpr const char* kIconLevels = "\u25A6";  // squared grid
inline constexpr const char* kIconMusic = "\u266B";
inline constexpr const char* kIconFeatures = "\u2726";  // four-pointed star
inline constexpr const char* kIconScreen = "\u25A3";    // square within a square
inline constexpr const char* kIconOpen = "\u25BE";      // small down triangle
inline constexpr const char* kIconClose = "\u2715";

struct Place {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position;
    Vec2 size{100.0f, 100.0f};
};

RectTransform& AddRect(SceneObject& object, const Place& place);
SceneObject& Stretched(SceneObject& parent, const std::string& name);
Image& AddImage(SceneObject& object, ColorRGBA color, float radius = 0.0f,
                bool catchesPresses = true);
// A glyph icon in its own child object.
Image& AddIcon(SceneObject& parent, const std::string& name, const Place& place,
               const std::string& glyph, ColorRGBA color);
// A label in its own child; `key` binds it to a language key (empty: set by code).
Label& AddText(SceneObject& parent, const std::string& name, const Place& place, float fontSize,
               ColorRGBA color, bool bold, const std::string& key);
// A group that starts hidden and lets presses through.
CanvasGroup& HiddenGroup(SceneObject& object);

// A full-width row of a vertical list: an icon, a caption and, on the right, room for a
// control. The row is a button with the given id when `id` is set.
struct Row {
    SceneObject* object = nullptr;
    Button* button = nullptr;
    Label* caption = nullptr;
};
Row AddRow(SceneObject& list, const std::string& name, const char* id, const std::string& icon,
           const std::string& captionKey, float height = 104.0f);

// An on/off switch: a track with a knob that shows a check or a cross, the icon being a
// SpriteToggle (original: on, alternative: off). The switch is a button when `id` is set;
// otherwise it only shows the state of the row it sits on.
struct Switch {
    SceneObject* object = nullptr;
    Button* button = nullptr;
    SpriteToggle* icon = nullptr;
};
Switch AddSwitch(SceneObject& parent, const std::string& name, const char* id, const Place& place);

}  // namespace panel
