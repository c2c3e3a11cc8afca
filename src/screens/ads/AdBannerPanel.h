#pragma once

class CanvasGroup;
class LocalizedLabel;
class SceneObject;

// The house ad banner: a strip across the bottom of the screen with an "Ad" badge and a
// tip about the game. It starts hidden; the ad service shows it.
struct AdBannerPanel {
    CanvasGroup* group = nullptr;
    LocalizedLabel* text = nullptr;
    float height = 0.0f;  // layout units
};

AdBannerPanel BuildAdBanner(SceneObject& canvas);
