#pragma once

// Text in its RectTransform: font size in layout units, colour, alignment, bold, and word
// wrapping at the rectangle's width ('\n' always starts a new line). Lines() gives the
// laid-out lines so the platform draws exactly what hit tests measure (both go through
// TextMeasurer). Plain labels do not catch presses unless `raycastTarget` is set.
// With `minFontSize` set, a text that does not fit its rectangle at `fontSize` is drawn at
// the largest size down to `minFontSize` at which it does (translations differ in length).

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
    BEHAVIOUR_KIND(Label, Graphic, kLabel);
    Label() { raycastTarget = false; }

    float fontSize = 36.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    bool wrap = true;
    // Wrapped lines of even length (as many as the plain wrap takes) rather than full lines
    // and a short last one: a line of prose never leaves one word alone below it.
    bool balance = false;
    // 0: always `fontSize`. Otherwise the text shrinks as far as this to fit.
    float minFontSize = 0.0f;
    // The language key the text comes from, when it does (set by whoever writes the text),
    // so tests and the headless driver can tell which texts a translation reaches.
    std::string textKey;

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
    // The size the text is laid out at: `fontSize`, or less when it shrinks to fit.
    float FittedFontSize() const;
    // Whether the laid-out lines lie within the rectangle.
    bool Fits() const;

protected:
    virtual void OnTextChanged() {}

private:
    std::vector<TextLine> Layout(float size) const;
    std::string text_;
    // The last fit, kept while nothing it depends on changes (the renderer asks each frame).
    struct FitCache {
        std::string text;
        float fontSize = -1.0f, minFontSize = -1.0f, width = -1.0f, height = -1.0f;
        bool bold = false, wrap = false;
        const void* measurer = nullptr;
        float fitted = 0.0f;
    };
    mutable FitCache fit_;
};
