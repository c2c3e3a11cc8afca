#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

class Button;
class RichTextLabel;
class SceneObject;

// One numbered button of the level selector. A click plays the menu click and announces
// the button's level through OnClick.
class LevelButton : public Behaviour {
public:
    static inline Event<int> OnClick;

    RichTextLabel* text = nullptr;
    Button* button = nullptr;
    int levelNumber = 0;
    // The look around the number, set by the template: a mark on locked levels and one on
    // the level that is on the board. Either may be absent.
    SceneObject* lockMark = nullptr;
    SceneObject* currentMark = nullptr;
    // When set, the ControlId on the button's object follows its number: idPrefix + number.
    std::string idPrefix;

    int LevelNumber() const { return levelNumber; }
    void SetLevelNumber(int level);

    void Awake() override;

    void UpdateLevelText();
    void ClickSelectLevel();
    void SetInteractable(bool interactable);
    void SetCurrent(bool current);

private:
    Subscription click_;
};
