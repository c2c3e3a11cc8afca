/*
 * Joins a window, its SDL events and the engine's frame loop into one runnable game. Impl is the
 * loop's FrameBackend: the loop asks it for time, input and drawing, and it hands those calls on
 * to the window or the event reader. Open must succeed before Run, because it stores the options
 * Run reads and fills the process-wide font, browser and clipboard slots. Run borrows the quit
 * slot for its own length only, while the other slots are given back when Impl closes.
 */
#include "platform/sdl/SdlGame.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/Clipboard.h"
#include "engine/core/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/ui/TextMeasurer.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/sdl/SdlTextMeasurer.h"

// The window and its events as the frame loop's platform.
struct SdlGame::Impl : FrameBackend {
    // The order matters: events is built from window and the loop from this Impl, and members are
    // destroyed in reverse, so the window goes last.
    SdlWindow window;
    SdlInput events{window};
    FrameLoop loop{*this};
    SdlGameOptions options;
    // These flags record which global slots this object filled, so that Close empties only its
    // own.
    bool measurerInstalled = false;
    bool urlHandlerInstalled = false;
    bool clipboardInstalled = false;

    ~Impl() override { Close(); }

    void Close() {
        // The measurer belongs to the window's fonts, so it is withdrawn before window.Close, and
        // only if the slot still holds this one: a measurer set later stays.
        if (measurerInstalled && window.IsOpen() && TextMeasurer::Instance == &window.Fonts())
            TextMeasurer::Instance = nullptr;
        measurerInstalled = false;
        // Null is what the slot held before, since InstallServices fills it only when it is empty.
        if (urlHandlerInstalled) Application::openUrlHandler = nullptr;
        urlHandlerInstalled = false;
        if (clipboardInstalled) {
            Clipboard::setHandler = nullptr;
            Clipboard::getHandler = nullptr;
        }
        clipboardInstalled = false;
        events.CloseControllers();
        window.Close();
    }

    // The real font for layout, the system's browser, the system's clipboard.
    void InstallServices() {
        TextMeasurer::Instance = &window.Fonts();
        measurerInstalled = true;
        // A handler that is already there is kept, and the flag stays false so that Close does not
        // remove it.
        if (!Application::openUrlHandler) {
            Application::openUrlHandler = [](const std::string& url) { OpenUrlInBrowser(url); };
            urlHandlerInstalled = true;
        }
        if (!Clipboard::setHandler) {
            Clipboard::setHandler = [](const std::string& text) {
                if (SDL_SetClipboardText(text.c_str()) != 0)
                    Log::Error("Cannot put the text on the clipboard: {0}",
                               std::string(SDL_GetError()));
            };
            Clipboard::getHandler = [] {
                char* text = SDL_GetClipboardText();
                // SDL hands over a buffer the caller must free, so the text is copied first. A
                // null gives an empty string.
                std::string out = text != nullptr ? text : "";
                SDL_free(text);
                return out;
            };
            clipboardInstalled = true;
        }
    }

    double Now() override {
        // Dividing as doubles keeps the fraction: 1500000 ticks at 1000000 per second are 1.5 s,
        // where whole numbers would give 1.
        return static_cast<double>(SDL_GetPerformanceCounter()) /
               static_cast<double>(SDL_GetPerformanceFrequency());
    }
    void Begin() override {
        events.Begin();
        window.LosePicture();
    }
    bool Poll(Input& input) override { return events.Poll(input); }
    bool Wait(double seconds) override { return events.Wait(seconds); }
    bool CloseAsked() const override { return events.CloseAsked(); }
    Vec2 DrawableSize() const override { return window.Drawable(); }
    void FollowInput(const Input& input) override { events.FollowTextInput(input); }
    bool Present(Scene& scene, FrameStats& stats) override { return window.Present(scene, stats); }
    bool PictureLost() const override { return window.PictureLost(); }
    void FirstPictureShown() override { window.FirstPictureShown(); }
    bool CanRefine() const override { return window.CanRefine(); }
    bool Refine(bool inputFirst, FrameStats& stats) override {
        return window.Refine(inputFirst, stats);
    }
    bool SwapWaitsForRefresh() const override { return window.SwapWaitsForRefresh(); }
    double RefreshPeriod() const override { return window.RefreshPeriod(); }
};

SdlGame::SdlGame() : impl_(std::make_unique<Impl>()) {}

// Defaulted here, where Impl is complete: the header only declares it, and unique_ptr cannot
// delete an incomplete type.
SdlGame::~SdlGame() = default;

SdlGame::OpenFailure SdlGame::Failure() const {
    return impl_->window.Failure();
}

bool SdlGame::Open(const SdlGameOptions& options, std::string& error) {
    // A failed open returns before the options are stored or a handler is installed.
    if (!impl_->window.Open(options, error)) return false;
    impl_->options = options;
    impl_->InstallServices();
    return true;
}

void SdlGame::Quit() {
    impl_->loop.Quit();
}

int SdlGame::Run(Scene& scene, std::function<bool(float dt)> beforeFrame) {
    Impl& m = *impl_;
    if (!m.window.IsOpen()) return 1;
    const SdlGameOptions& options = m.options;
    // Application::Quit stops this loop while it runs.
    auto previousQuit = Application::quitHandler;
    Application::quitHandler = [&m] { m.loop.Quit(); };
    // Puts the earlier quit handler back on every way out, exceptions included. The one set above
    // refers to this Impl and must not outlive it.
    struct Restore {
        std::function<void()>& slot;
        std::function<void()> value;
        ~Restore() { slot = std::move(value); }
    } restore{Application::quitHandler, previousQuit};

    FrameLoop::Options run;
    // Tested before beforeFrame is moved into Start. With frames = 120 and no callback, continuous
    // and fixedStep are both true and the run covers 120/60 = 2 s of game time. realTimeScript
    // turns off fixedStep alone, and a seconds limit by itself sets neither.
    run.continuous = static_cast<bool>(beforeFrame) || options.frames > 0;
    run.fixedStep = run.continuous && !options.realTimeScript;
    run.frames = options.frames;
    run.seconds = options.seconds;
    // Only the variable's presence counts: an empty value turns the stats on too.
    run.frameStats = std::getenv("KINGSWAY_FRAME_STATS") != nullptr;
    m.loop.Start(scene, run, std::move(beforeFrame));
    m.loop.Run();

    // The picture a player would be left with: smooth edges too.
    if (!options.screenshotPath.empty()) m.window.Refine(false, m.loop.Stats());
    // Comes after the refinement, which is given the same stats, and before the save, so a failed
    // screenshot does not cost the numbers.
    m.loop.WriteStats();
    if (!options.screenshotPath.empty()) {
        std::string error;
        if (!SaveScreenshot(options.screenshotPath, error)) {
            Log::Error("{0}", error);
            return 1;
        }
    }
    return 0;
}

bool SdlGame::ReadFrame(std::vector<uint8_t>& rgb, int& width, int& height) {
    return impl_->window.ReadFrame(rgb, width, height);
}

bool SdlGame::SaveScreenshot(const std::string& path, std::string& error) {
    return impl_->window.SaveScreenshot(path, error);
}

bool SdlGame::IsFullscreen() const {
    return impl_->window.IsFullscreen();
}

void SdlGame::SetFullscreen() {
    impl_->window.SetFullscreen();
}

void SdlGame::SetWindowed(int width, int height) {
    impl_->window.SetWindowed(width, height);
}

Vec2 SdlGame::NativeDisplaySize() const {
    return impl_->window.NativeDisplaySize();
}

Vec2 SdlGame::DrawableSize() const {
    return impl_->window.Drawable();
}

float SdlGame::PixelsPerPoint() const {
    return impl_->window.PixelsPerPoint();
}

SdlGame::Stats SdlGame::GetStats() const {
    Stats s = impl_->loop.Stats();
    s.ownFrameCap = impl_->loop.OwnFrameCap();
    return s;
}
