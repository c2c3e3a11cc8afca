/*
 * Builds its whole object tree in the constructor and keeps plain pointers to the parts a test
 * wants to change or read back. Sprite adds one object to the scene for each sprite, while Box
 * adds a placed rectangle under a parent object. The pointers refer to components made inside
 * `scene` and nothing here deletes them, so they are of use only as long as this struct lives.
 */
#pragma once

// A small scene for the real window: a camera over a row of sprites (plain squares and a
// king glyph) and a canvas with a rounded button holding a label. Shared by the window
// tests and the window benchmark.

#include <string>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"

struct WindowTestScene {
    // Channels run from 0 to 1; on a 0..255 scale kRed is about 230, 26, 26, which is the form a
    // screenshot check compares with.
    static constexpr ColorRGBA kClear{0.10f, 0.15f, 0.30f, 1.0f};
    static constexpr ColorRGBA kRed{0.90f, 0.10f, 0.10f, 1.0f};
    static constexpr ColorRGBA kGreen{0.10f, 0.80f, 0.20f, 1.0f};
    static constexpr ColorRGBA kButton{0.95f, 0.60f, 0.10f, 1.0f};

    Scene scene;
    Camera* camera = nullptr;
    SpriteRenderer* red = nullptr;
    SpriteRenderer* green = nullptr;
    SpriteRenderer* king = nullptr;
    SpriteRenderer* whiteSquare = nullptr;
    SceneObject* canvasObject = nullptr;
    Button* button = nullptr;
    Image* buttonImage = nullptr;
    Label* label = nullptr;

    WindowTestScene() {
        SceneObject& cam = scene.CreateObject("camera");
        cam.SetLocalPosition({0.0f, 0.0f, -10.0f});
        camera = cam.AddComponent<Camera>();
        camera->orthographicSize = 5.0f;
        camera->clearColor = kClear;

        // The centres are 2 units apart and each sprite is 1.8 wide, so 0.2 units of the clear
        // colour show between neighbours.
        red = Sprite("red", {-3.0f, 0.0f, 0.0f}, "", kRed);
        green = Sprite("green", {-1.0f, 0.0f, 0.0f}, "", kGreen);
        whiteSquare = Sprite("white", {1.0f, 0.0f, 0.0f}, "", ColorRGBA::White());
        king = Sprite("king", {3.0f, 0.0f, 0.0f}, "\u2654", ColorRGBA::White());

        canvasObject = &scene.CreateObject("canvas");
        canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<RectTransform>();
        scene.CreateObject("events").AddComponent<UIEventSystem>();

        SceneObject& b = Box(*canvasObject, "button", {40.0f, 40.0f, 400.0f, 140.0f});
        buttonImage = b.AddComponent<Image>();
        buttonImage->color = kButton;
        // Two corners of 40 use 80 of the 140 units of height, which leaves 60 units of straight
        // edge on each short side.
        buttonImage->cornerRadius = 40.0f;
        button = b.AddComponent<Button>();
        SceneObject& text = b.CreateChild("label");
        auto* rt = text.AddComponent<RectTransform>();
        rt->Stretch();
        label = text.AddComponent<Label>();
        label->SetText("Play");
        label->fontSize = 64.0f;
        label->color = ColorRGBA::Black();
    }

    SpriteRenderer* Sprite(const std::string& name, Vec3 at, const std::string& glyph,
                           ColorRGBA c) {
        SceneObject& o = scene.CreateObject(name);
        o.SetLocalPosition(at);
        auto* s = o.AddComponent<SpriteRenderer>();
        s->sprite = glyph;
        s->color = c;
        s->size = {1.8f, 1.8f};
        return s;
    }

    // A top-left anchored rectangle `r` (layout units) under `parent`.
    static SceneObject& Box(SceneObject& parent, const std::string& name, Rect r) {
        SceneObject& o = parent.CreateChild(name);
        auto* rt = o.AddComponent<RectTransform>();
        // With both anchors on one point the parent's size adds nothing, so sizeDelta is the full
        // size: the button covers x 40 to 440 and y 40 to 180.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0.0f, 0.0f};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.width, r.height};
        return o;
    }
};
