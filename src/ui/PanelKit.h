#pragma once

// The one kit every screen and panel is built with: rectangles, images, texts, buttons,
// rows, switches and the ad badge, all in the Theme's look. Layout is in canvas units
// (1080x1920 portrait, 1920x1080 landscape).

#include <string>

#include "engine/core/ColorRGBA.h"
#include "engine/core/Vec2.h"
#include "ui/Theme.h"

class Button;
class Canvas;
class CanvasGroup;
class Image;
class Label;
class RectTransform;
class SceneObject;
class SpriteToggle;

namespace panel {

inline const Vec2 kCenter{0.5f, 0.5f};
inline const Vec2 kTop{0.5f, 0.0f};
inline const Vec2 kBottom{0.5f, 1.0f};

struct Place {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position;
    Vec2 size{100.0f, 100.0f};
};

RectTransform& AddRect(SceneObject& object, const Place& place);
// Anchored and pivoted at the same point.
RectTransform& AddBox(SceneObject& object, Vec2 anchor, Vec2 position, Vec2 size);
SceneObject& Stretched(SceneObject& parent, const std::string& name);
Image& AddImage(SceneObject& object, ColorRGBA color, float radius = 0.0f,
                bool catchesPresses = true);
// A glyph icon in its own child object.
Image& AddIcon(SceneObject& parent, const std::string& name, const Place& place,
               const std::string& glyph, ColorRGBA color);
// A label in its own child; `key` binds it to a language key (empty: set by code). It lets
// presses through and shrinks to `minRatio` of its size before it leaves its rectangle.
template <class L = Label>
L& AddText(SceneObject& parent, const std::string& name, const Place& place, float fontSize,
           ColorRGBA color, bool bold, const std::string& key,
           float minRatio = Theme::minFontRatio);
// An ad's label, anchored at its own centre point; ad texts may shrink to half their size.
Label& AdText(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
              float fontSize, ColorRGBA color, bool bold, const std::string& key);
// A group that starts hidden and lets presses through.
CanvasGroup& HiddenGroup(SceneObject& object);
Canvas& MakeCanvas(SceneObject& parent, const std::string& name, int sortOrder);

// A whole-screen click target: no hover or press tint on a backdrop.
Button& ScreenButton(SceneObject& object, const char* id);
// A rounded button with a centred caption.
Button& PillButton(SceneObject& parent, const std::string& name, const char* id, const Place& place,
                   ColorRGBA fill, ColorRGBA textColor, float fontSize, const std::string& key);
// A round icon button in a top corner of the HUD, level with the level label. Slot 0 is
// at the screen's edge, slot 1 next to it towards the label.
Button& CornerButton(SceneObject& parent, const std::string& name, const char* id,
                     const char* glyph, bool right, int slot);

// A full-width row of a vertical list: an icon, a caption and, on the right, room for a
// control. The row is a button with the given id when `id` is set.
struct Row {
    SceneObject* object = nullptr;
    Button* button = nullptr;
    Label* caption = nullptr;
};
Row AddRow(SceneObject& list, const std::string& name, const char* id, const std::string& icon,
           const std::string& captionKey, float height = Theme::rowHeight);

// An on/off switch: a track with a knob that shows a check or a cross, the icon being a
// SpriteToggle (original: on, alternative: off). The switch is a button when `id` is set;
// otherwise it only shows the state of the row it sits on.
struct Switch {
    SceneObject* object = nullptr;
    Button* button = nullptr;
    SpriteToggle* icon = nullptr;
};
Switch AddSwitch(SceneObject& parent, const std::string& name, const char* id, const Place& place);
// A switch at the right end of a row.
Switch AddRowSwitch(SceneObject& row, const std::string& name, const char* id);

// The small "Ad" tag every ad carries; pale, so it never reads as a board square.
RectTransform& AddAdBadge(SceneObject& parent, Vec2 anchor, Vec2 position);

}  // namespace panel
