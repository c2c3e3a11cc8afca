#pragma once

class Button;
class CanvasGroup;
class Label;
class Outro;
class RectTransform;
class SceneObject;

// The closing screen after the last level; the whole screen is its button.
struct OutroScreen {
    Outro* outro = nullptr;
    CanvasGroup* group = nullptr;
    Button* button = nullptr;  // the whole screen
    Label* text = nullptr;
    RectTransform* foot = nullptr;  // the hint on the bottom edge: lifted above an ad banner
};

OutroScreen BuildOutro(SceneObject& canvas);
