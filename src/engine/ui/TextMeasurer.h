#pragma once

// How wide a run of text is and how tall a line is, in the units of the font size. Labels
// lay out and hit-test their text through it, so the platform that draws the text plugs
// in its font's metrics (set Instance) and the layout matches what is drawn. Without one,
// an estimate: every character 0.55 of the font size wide, lines 1.2 font sizes apart.

#include <string_view>

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;

    // The advance of UTF-8 `text` on one line.
    virtual float Width(std::string_view text, float fontSize, bool bold) const;
    virtual float LineHeight(float fontSize) const;

    // The measurer in use: Instance when set, the estimate otherwise.
    static const TextMeasurer& Current();
    static inline TextMeasurer* Instance = nullptr;
};
