#pragma once

// Text in its RectTransform: font size in layout units, colour, alignment, bold, and word
// wrapping at the rectangle's width ('\n' always starts a new line). Lines() gives the
// laid-out lines so the platform draws exactly what hit tests measure (both go through
// TextMeasurer). Plain labels do not catch presses unless `raycastTarget` is set.

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// One laid-out line: the bytes [begin, end) of DisplayText() and where they go.
struct TextLine {
    size_t begin = 0;
    size_t end = 0;
    Rect rect;
};

class Label : public Graphic {
public:
    Label() { raycastTarget = false; }

    float fontSize = 36.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    bool wrap = true;

    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    // The text as drawn (without markup, for rich text).
    virtual const std::string& DisplayText() const { return text_; }

    // The lines in screen pixels, top first.
    std::vector<TextLine> Lines() const;
    // The same in the RectTransform's local units (as its LocalRect).
    std::vector<TextLine> LocalLines() const;
    // The font size in screen pixels.
    float ScreenFontSize() const;

protected:
    virtual void OnTextChanged() {}

private:
    std::string text_;
};
