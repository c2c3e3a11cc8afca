#pragma once

class Button;
class CanvasGroup;
class Label;
class MoveCounter;
class RectTransform;
class SceneObject;
class SolvedMoment;
class TeachingLine;

// The player's aids on the HUD: the hint control, the move count against the level's
// fewest, the teaching line, the "no way through" notice and the solved card.
struct AidsHud {
    Button* hintButton = nullptr;
    Label* moves = nullptr;
    RectTransform* movesRect = nullptr;  // the lowest edge of the HUD's top
    MoveCounter* moveCounter = nullptr;
    CanvasGroup* noWay = nullptr;
    CanvasGroup* unwinnable = nullptr;  // a level that cannot be won from its start
    SolvedMoment* solved = nullptr;
    TeachingLine* teaching = nullptr;
    RectTransform* teachingRect = nullptr;  // under the top while a teaching line shows
};

// Builds them under the HUD's root object (canvas units, as the rest of the HUD).
AidsHud BuildAidsHud(SceneObject& hudRoot);
