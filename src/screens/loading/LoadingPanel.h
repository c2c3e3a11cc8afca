#pragma once

class CanvasGroup;
class Label;
class Loading;
class RectTransform;
class SceneObject;

// The loading panel: covers the board while a level is built and names the level.
struct LoadingPanel {
    Loading* loading = nullptr;
    CanvasGroup* group = nullptr;
    Label* levelLabel = nullptr;
    RectTransform* growing = nullptr;
};

LoadingPanel BuildLoading(SceneObject& canvas);
