#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"

class LevelEditor;
class LevelSelector;
class SceneObject;

// The player's own levels in the level selector, under the shipped grid in the same
// scrolling content: a row with the "My levels" heading, then one cell per level with its
// name and stars, each opening that level. Rebuilt whenever the selector opens; with no
// levels of their own the grid is left as it was.
class MyLevelsSection : public Behaviour {
public:
    LevelSelector* selector = nullptr;
    LevelEditor* editor = nullptr;
    Template headingTemplate;  // the heading, laid out in the first cell of its row
    Template levelTemplate;    // a cell with a MyLevelRow on it (name, stars, play)

    void Start() override;
    void OnEnable() override;

    // The ids of the levels shown, in order.
    const std::vector<int>& Shown() const { return shown_; }

private:
    void Rebuild();
    bool started_ = false;  // the selector's own buttons come first
    std::vector<SceneObject*> made_;
    std::vector<int> shown_;
};
