#pragma once

class LevelEditor;
class PuzzleMode;
class SceneObject;
struct LevelSelectorPanel;

// Fresh puzzles and the puzzle of the day: the chooser (easy, medium, hard, the day's, a
// progress line) opened from the level selector's "Puzzles", and the card a won puzzle
// opens (moves against par, the streak and the line to share, another, save, copy).
struct PuzzleScreens {
    PuzzleMode* mode = nullptr;
};

PuzzleScreens BuildPuzzleScreens(SceneObject& menuCanvas, const LevelSelectorPanel& selector,
                                 LevelEditor* editor);
