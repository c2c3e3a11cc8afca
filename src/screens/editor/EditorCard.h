#pragma once

#include <string>
#include <vector>

#include "engine/core/Vec2.h"

class RectTransform;

// What the editor's cards share: a text in the player's language with its arguments filled
// in, and a card scaled to fit the screen clear of the HUD's top row and the banner.
std::string EditorText(const std::string& key, const std::vector<std::string>& args);
void FitEditorCard(RectTransform* card, Vec2 design);
