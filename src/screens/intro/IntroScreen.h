#pragma once

class Button;
class CanvasGroup;
class Image;
class Intro;
class Label;
class RectTransform;
class SceneObject;

// The title screen: the crown, the game's name and a line to tap; the whole screen is
// its button.
struct IntroScreen {
    Intro* intro = nullptr;
    CanvasGroup* group = nullptr;
    Button* button = nullptr;  // the whole screen
    Image* logo = nullptr;
    Label* title = nullptr;
    Label* subtitle = nullptr;
    // What stands on the bottom edge (the hint, the version): lifted above an ad banner.
    RectTransform* foot = nullptr;
};

IntroScreen BuildIntro(SceneObject& canvas);
