#pragma once

// The frame loop's platform for a run with no window: its clock is the game's own, its
// input comes from the script (fed in before each frame), and nothing is shown. The scene
// keeps the size the virtual display gives it. On request it builds the frame a window
// would draw, with estimated glyphs, so what is drawn can be looked at with no window.

#include "engine/loop/FrameBackend.h"
#include "engine/render/DrawList.h"
#include "engine/render/EstimatedGlyphs.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/KeyedMeshes.h"
#include "engine/scene/Scene.h"

class HeadlessFrames : public FrameBackend {
public:
    explicit HeadlessFrames(const Scene& scene) : scene_(scene) {}

    double Now() override { return scene_.Time(); }
    bool Poll(Input&) override { return false; }
    bool Wait(double) override { return false; }
    bool CloseAsked() const override { return false; }
    Vec2 DrawableSize() const override { return scene_.ScreenSize(); }
    bool Present(Scene&, FrameStats&) override { return false; }

    // The scene's frame as a window of its size would draw it.
    const DrawList::Frame& BuildFrame() {
        const Vec2 size = scene_.ScreenSize();
        builder_.Build(scene_, static_cast<int>(size.x), static_cast<int>(size.y), frame_);
        return frame_;
    }

private:
    const Scene& scene_;
    EstimatedGlyphs glyphs_;
    KeyedMeshes meshes_;
    FrameBuilder builder_{glyphs_, meshes_};
    DrawList::Frame frame_;
};
