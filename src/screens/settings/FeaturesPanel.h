#pragma once

class CanvasGroup;
class FeaturesMenu;
class SceneObject;

// The features rows of the settings menu: the aids a player may switch off and the keys.
// Built as a row of the menu's list; starts hidden.
struct FeaturesPanel {
    FeaturesMenu* menu = nullptr;
    CanvasGroup* group = nullptr;
    // The vertical list of its rows: later features add a row here (panel::AddRow).
    SceneObject* list = nullptr;
};

FeaturesPanel BuildFeaturesMenu(SceneObject& list);
