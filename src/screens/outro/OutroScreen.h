#pragma once

class Button;
class CanvasGroup;
class Label;
class Outro;
class SceneObject;

// The closing screen after the last level; the whole screen is its button.
struct OutroScreen {
    Outro* outro = nullptr;
    CanvasGroup* group = nullptr;
    Button* button = nullptr;  // the whole screen
    Label* text = nullptr;
};

OutroScreen BuildOutro(SceneObject& canvas);
