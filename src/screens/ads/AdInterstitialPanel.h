#pragma once

class Button;
class CanvasGroup;
class LocalizedLabel;
class SceneObject;

// The house interstitial: a full-screen overlay with a message about the game and a close
// control (ad.close). It starts hidden and lets presses through until the ad service
// opens it; open, it keeps every press off what lies beneath.
struct AdInterstitialPanel {
    CanvasGroup* group = nullptr;
    LocalizedLabel* title = nullptr;
    LocalizedLabel* body = nullptr;
    Button* closeButton = nullptr;
};

AdInterstitialPanel BuildAdInterstitial(SceneObject& canvas);
