#pragma once

// A portrait screen that matches the canvas's reference resolution, so one layout unit is
// one pixel and rectangles can be written as they appear on screen.

#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"

struct UiTestScene {
    static constexpr double kFrame = 1.0 / 60.0;

    Scene scene;
    SceneObject& canvasObject;
    Canvas* canvas;
    UIEventSystem* events;

    UiTestScene()
        : canvasObject(MakeCanvas(scene)),
          canvas(canvasObject.GetComponent<Canvas>()),
          events(scene.CreateObject("events").AddComponent<UIEventSystem>()) {}

    static SceneObject& MakeCanvas(Scene& scene) {
        scene.SetScreenSize({1080.0f, 1920.0f});
        SceneObject& o = scene.CreateObject("canvas");
        o.AddComponent<Canvas>();
        o.AddComponent<RectTransform>();
        return o;
    }

    // An object whose rectangle is `r` within its parent's rectangle (top-left anchored).
    static SceneObject& Box(SceneObject& parent, const std::string& name, Rect r,
                            bool withImage = true) {
        SceneObject& o = parent.CreateChild(name);
        auto* rt = o.AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0.0f, 0.0f};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.width, r.height};
        if (withImage) o.AddComponent<Image>();
        return o;
    }
    SceneObject& Box(const std::string& name, Rect r, bool withImage = true) {
        return Box(canvasObject, name, r, withImage);
    }

    void Press(Vec2 p) {
        scene.GetInput().PressPointer(p);
        scene.Frame(kFrame);
    }
    void MoveTo(Vec2 p) {
        scene.GetInput().MovePointer(p);
        scene.Frame(kFrame);
    }
    void Release(Vec2 p) {
        scene.GetInput().ReleasePointer(p);
        scene.Frame(kFrame);
    }
    void Tap(Vec2 p) {
        Press(p);
        Release(p);
    }
};
