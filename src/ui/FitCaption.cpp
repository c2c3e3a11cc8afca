#include "ui/FitCaption.h"

#include <algorithm>

#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeasurer.h"
#include "ui/Theme.h"

void FitCaption::Update() {
    if (!label || !label->rectTransform()) return;
    const std::string& text = label->DisplayText();
    const Rect area = label->rectTransform()->LocalRect();
    if (text == text_ && area.width == width_ && area.height == height_) return;
    text_ = text;
    width_ = area.width;
    height_ = area.height;

    const float width = TextMeasurer::Current().Width(text, size, label->bold);
    const float oneLine = width > area.width && width > 0.0f ? size * area.width / width : size;
    const float least = std::max(floor, size * Theme::minFontRatio);
    label->minFontSize = 0.0f;  // the size set here is the size drawn
    if (oneLine >= least) {
        label->wrap = false;
        label->fontSize = oneLine;
        return;
    }
    // Too long to stay large on one line: two lines, as large as they fit.
    label->wrap = true;
    for (float s = size; s >= least; s -= 1.0f) {
        label->fontSize = s;
        if (label->Fits() && label->Lines().size() <= 2) return;
    }
    // Not even that (a single long word): one line, shrunk as far as the floor.
    label->wrap = false;
    label->fontSize = std::max(floor, oneLine);
}
