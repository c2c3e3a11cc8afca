#pragma once

// The game in a browser page: the canvas and SDL's browser events as the frame loop's
// platform, turned by the browser's frame callback. No frame callback is asked for while
// the scene rests: input (SDL's event watch) and the next tween's time (a timer) ask for
// the next one. The settings folder lives in IndexedDB (WebServices), written after every
// frame that may have changed it.
//
//   WebGame::Prepare(); // while the settings are read
//   WebGame::Start();   // once they are; the game lives until the page goes

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Vec2.h"

namespace web {

class WebGame {
public:
    // Builds the game on the page's canvas and asks for its first frame; a failure is
    // shown on the page. `settingsLoaded`: the saved settings could be read.
    static void Start(bool settingsLoaded);
    // Opens the canvas (WebGL, fonts, renderer) while the settings are still being read,
    // so that Start has less to do; a failure is said by Start.
    static void Prepare();
    static WebGame* Instance();

    // For tests driving the page: the canvas pixel (CSS pixels, from its top left) at the
    // centre of a control or a board square, none when it is not on screen.
    std::optional<Vec2> ControlAt(const std::string& id) const;
    std::optional<Vec2> SquareAt(Vec2 square) const;
    // The frames drawn since the page opened.
    unsigned long long FramesDrawn() const;
    // "stepped=N drawn=N presented=N refined=N": the frame loop's counts so far.
    std::string FrameCounts() const;
    // The page fetches the sounds after the first frame: they are in the file system now
    // (`ok`) or could not be fetched (the game plays on silently). Plays asked for before
    // wait for this.
    void SoundsArrived(bool ok);
    // Plays that reached the sound device, and the drawable size of the last drawn frame.
    unsigned long long SoundsPlayed() const;
    Vec2 LastDrawnSize() const;

    ~WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

private:
    struct Impl;
    WebGame();
    std::unique_ptr<Impl> impl_;
};

}  // namespace web
