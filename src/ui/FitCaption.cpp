/*
 * Measures the text at full size every frame, so the font grows back when the text shortens or the
 * row widens.
 */
#include "ui/FitCaption.h"

#include <algorithm>

#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeasurer.h"

void FitCaption::Update() {
    if (!label || !label->rectTransform()) return;
    const std::string& text = label->DisplayText();
    const float room = label->rectTransform()->LocalRect().width;
    const float width = TextMeasurer::Current().Width(text, size, label->bold);
    // With size 42 and room 200, a width of 300 gives 28; a width of 400 would give 21 and stops
    // at the floor of 26.
    const float fitted = width > room && width > 0.0f ? std::max(floor, size * room / width) : size;
    if (label->fontSize != fitted) label->fontSize = fitted;
}
