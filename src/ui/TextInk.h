#pragma once

#include "engine/ui/Rect.h"

class Label;

// Where a label's words are drawn on the screen (its laid-out lines joined, in pixels), and
// whether they are drawn now (the label's object active and its fades not at zero).
// Empty for a label without words.
Rect InkOf(const Label& label);
bool InkShown(const Label& label);
