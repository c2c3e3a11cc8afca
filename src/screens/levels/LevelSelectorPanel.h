#pragma once

class Button;
class FitLevelCard;
class CanvasGroup;
class LevelSelector;
class RectTransform;
class SceneObject;

// The level selector: a dimmed screen with a card holding a scrolling grid of level
// buttons and a close button. Starts hidden.
struct LevelSelectorPanel {
    LevelSelector* selector = nullptr;
    CanvasGroup* group = nullptr;
    RectTransform* card = nullptr;     // the panel's area for the press-outside test
    RectTransform* content = nullptr;  // the scrolled grid
    Button* closeButton = nullptr;
    FitLevelCard* fit = nullptr;  // given the screen's free area by the composer
};

LevelSelectorPanel BuildLevelSelector(SceneObject& canvas);
