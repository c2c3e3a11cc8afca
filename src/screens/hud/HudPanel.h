#pragma once

class Button;
class CanvasGroup;
class RichTextLabel;
class SceneObject;

// The head-up display: the level label at the top, the levels and settings buttons in the
// top left corner and undo, restart and redo along the bottom. The aids (hint, moves, the
// solved card) are added under the same root (AidsHud).
struct HudPanel {
    CanvasGroup* group = nullptr;
    RichTextLabel* levelInfo = nullptr;
    // Left for the board controller to wire (undo, redo, restart).
    Button* undoButton = nullptr;
    Button* redoButton = nullptr;
    Button* restartButton = nullptr;
    CanvasGroup* bottomBar = nullptr;  // the three of them
    // Round buttons in the top left corner, beside the level label: levels at the edge,
    // settings next to it (the hint has the top right corner).
    Button* levelsButton = nullptr;
    Button* settingsButton = nullptr;
};

HudPanel BuildHud(SceneObject& canvas);
