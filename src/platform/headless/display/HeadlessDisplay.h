#pragma once

// The virtual display of headless runs: a native resolution, the current mode and the
// window size in that mode. Every mode change is reported through OnChange ("windowed",
// width, height), and the size is what the scene then draws into.

#include <functional>
#include <string>

#include "engine/display/Display.h"

class HeadlessDisplay : public Display {
public:
    explicit HeadlessDisplay(Vec2 native) : native_(native), size_(native) {}

    std::function<void(const std::string& mode, int width, int height)> OnChange;

    Vec2 NativeSize() const override { return native_; }
    bool IsFullscreen() const override { return fullscreen_; }
    void SetWindowed(int width, int height) override;
    void SetFullscreen(int width, int height) override;
    // The window's size in its current mode.
    Vec2 Size() const { return size_; }

private:
    void Change(bool fullscreen, int width, int height);
    Vec2 native_;
    Vec2 size_;
    bool fullscreen_ = true;
};
