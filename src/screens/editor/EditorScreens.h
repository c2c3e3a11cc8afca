#pragma once

class Button;
class CanvasGroup;
class LevelEditor;
class MyLevelsView;
class RectTransform;
class SceneObject;
struct LevelSelectorPanel;

// The level editor's screens: the editor (a 2D board of up to 8 x 8 squares, the tools,
// the trigger settings, the size, undo and redo, check, play, save and the share code),
// the My levels list, the "back to the editor" button shown while play-testing, and the
// two entries on the level selector's card ("My levels", "New level"). All start hidden.
struct EditorScreens {
    LevelEditor* editor = nullptr;
    CanvasGroup* editorGroup = nullptr;
    CanvasGroup* mineGroup = nullptr;
    MyLevelsView* mineView = nullptr;
    CanvasGroup* backGroup = nullptr;
    CanvasGroup* nameGroup = nullptr;
};

EditorScreens BuildEditorScreens(SceneObject& menuCanvas, SceneObject& hudCanvas,
                                 const LevelSelectorPanel& selector);
