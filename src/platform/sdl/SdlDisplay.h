#pragma once

// The real window's display modes, for the game's display-mode controller.

#include "engine/display/Display.h"

class SdlGame;

class SdlDisplay : public Display {
public:
    explicit SdlDisplay(SdlGame& game) : game_(game) {}

    Vec2 NativeSize() const override;
    bool IsFullscreen() const override;
    void SetWindowed(int width, int height) override;
    void SetFullscreen(int width, int height) override;

private:
    SdlGame& game_;
};
