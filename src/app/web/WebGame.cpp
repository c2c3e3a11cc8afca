#include "app/web/WebGame.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "app/GameScene.h"
#include "app/RunSupport.h"
#include "data/DataManager.h"
#include "engine/core/Application.h"
#include "engine/core/BackgroundTask.h"
#include "engine/core/Clipboard.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/display/Display.h"
#include "engine/loop/FrameLoop.h"
#include "engine/prefs/JsonFilePrefsStore.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextMeasurer.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlTextMeasurer.h"
#include "platform/sdl/audio/SdlAudioDevice.h"
#include "platform/web/WebCanvas.h"
#include "platform/web/WebServices.h"
#include "play/GameManager.h"
#include "screens/editor/controller/LevelEditor.h"

namespace web {
namespace {

constexpr const char* kAssets = "/assets";  // where the page's data package unpacks
constexpr double kNever = std::numeric_limits<double>::infinity();
constexpr double kRefineAfter = 0.32;  // the frame loop refines after 0.3 s at rest

std::unique_ptr<WebGame>& Game() {
    static std::unique_ptr<WebGame> game;
    return game;
}

// clang-format off
EM_JS(void, kingsway_request_fullscreen, (), {
    const page = document.documentElement;
    if (document.fullscreenElement || !page.requestFullscreen) return;
    page.requestFullscreen().catch((e) => console.warn("kingsway: no full screen:", e && e.message));
});

EM_JS(void, kingsway_exit_fullscreen, (), {
    if (document.fullscreenElement && document.exitFullscreen) document.exitFullscreen().catch(() => {});
});

EM_JS(int, kingsway_screen_width, (), { return Math.round(screen.width * (devicePixelRatio || 1)); });
EM_JS(int, kingsway_screen_height, (), { return Math.round(screen.height * (devicePixelRatio || 1)); });

EM_JS(void, kingsway_show_failure, (const char* text), {
    if (Module.onAbort) Module.onAbort(UTF8ToString(text));
});

EM_JS(int, kingsway_asks_3d, (), { return new URLSearchParams(location.search).has("3d") ? 1 : 0; });

EM_JS(void, kingsway_forget_share_link, (), {
    history.replaceState(null, "", location.pathname + location.search);
});
// clang-format on

// Full screen is the browser's: the whole page, asked for on the player's request (a
// browser grants it only shortly after their input), left with Escape or the setting.
class WebDisplay : public Display {
public:
    explicit WebDisplay(WebCanvas& canvas) : canvas_(canvas) {}
    Vec2 NativeSize() const override {
        return {static_cast<float>(kingsway_screen_width()),
                static_cast<float>(kingsway_screen_height())};
    }
    bool IsFullscreen() const override { return canvas_.IsFullscreen(); }
    void SetWindowed(int, int) override {
        kingsway_exit_fullscreen();
        canvas_.LosePicture();
    }
    void SetFullscreen(int, int) override {
        kingsway_request_fullscreen();
        canvas_.LosePicture();
    }

private:
    WebCanvas& canvas_;
};

}  // namespace

struct WebGame::Impl : FrameBackend {
    std::unique_ptr<JsonFilePrefsStore> prefs;
    WebCanvas canvas;
    SdlInput events{canvas};
    FrameLoop loop{*this};
    WebDisplay display{canvas};
    std::unique_ptr<SdlAudioDevice> audio;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<GameScene> world;
    std::vector<Subscription> subs;

    bool frameAsked = false;
    long timer = 0;                         // the timeout that wakes a resting scene, 0: none
    double lastFrameAt = 0.0;               // when the last frame ran
    std::optional<std::string> sharedCode;  // waits for the board to be playable
    bool openingShared = false;             // pasted; played once the check accepts it
    bool failed = false;
    std::string openError;  // why the canvas opened early could not open

    ~Impl() override {
        if (timer) emscripten_clear_timeout(timer);
        SDL_DelEventWatch(&Impl::OnEvent, this);
    }

    // The canvas, its fonts and renderer: nothing of it needs the settings.
    bool OpenCanvas(std::string& error) {
        if (!canvas.Open(kAssets, error)) return false;
        Mark("canvas");
        return true;
    }

    bool Open(bool settingsLoaded, std::string& error) {
        prefs = std::make_unique<JsonFilePrefsStore>(kSettingsFolder, DataManager::PrefsRules());
        PrefsStore::Instance = prefs.get();
        if (!settingsLoaded) Log::Error("The saved settings could not be read in this browser");
        Mark("settings");
        if (!canvas.IsOpen()) {
            if (!openError.empty()) {
                error = openError;
                return false;
            }
            if (!OpenCanvas(error)) return false;
        }
        TextMeasurer::Instance = &canvas.Fonts();
        Application::openUrlHandler = [](const std::string& url) { OpenInNewTab(url); };
        Clipboard::setHandler = [](const std::string& text) { SetClipboard(text); };
        Clipboard::getHandler = [] { return GetClipboard(); };
        WatchClipboard();
        // The page's first view is the page itself: full screen only when the player asks.
        display.startupModeFixed = true;
        Display::Instance = &display;
        // The browser lets sound start only after the player's first gesture, and the
        // sounds arrive after the first frame; until then the mixer waits, silent.
        audio = SdlAudioDevice::Open(kAssets, true);
        AudioDevice::Instance = audio.get();

        // The editor's "Copy link" gives a link to this page that opens the level.
        LevelEditor::shareLink = [](const std::string& code) { return ShareLink(code); };
        scene = std::make_unique<Scene>();
        GameOptions options;
        options.assetsDir = kAssets;
        options.systemLanguage = BrowserLanguage();
        options.settingsFolder = kSettingsFolder;
        // The page's address picks the board as the command line does: ?3d.
        if (kingsway_asks_3d()) options.enable3dMode = true;
        world = std::make_unique<GameScene>(*scene, options);
        Mark("scene");

        sharedCode = SharedLevelCode();
        WatchShareLink([this] {
            sharedCode = SharedLevelCode();
            Ask();
        });
        subs.push_back(LevelEditor::OnEditLine.Subscribe(
            [this](const std::string& line) { OnEditorLine(line); }));
        loop.Start(*scene, FrameLoop::Options{});
        SDL_AddEventWatch(&Impl::OnEvent, this);
        Ask();
        return true;
    }

    // ---- FrameBackend ----
    double Now() override { return emscripten_get_now() / 1000.0; }
    void Begin() override {
        events.Begin();
        canvas.LosePicture();
    }
    bool Poll(Input& input) override { return events.Poll(input); }
    bool Wait(double) override { return false; }  // a page never sleeps in a frame
    bool CloseAsked() const override { return false; }
    Vec2 DrawableSize() const override { return canvas.Drawable(); }
    void FollowInput(const Input& input) override { events.FollowTextInput(input); }
    bool Present(Scene& s, FrameStats& stats) override { return canvas.Present(s, stats); }
    // Besides a lost picture, work that only a frame moves on keeps frames coming: a
    // search or check waiting for its turn, and a share link waiting for the board.
    bool PictureLost() const override {
        return canvas.PictureLost() || BackgroundTask::Waiting() > 0 || openingShared ||
               (sharedCode && GameManager::Instance != nullptr &&
                GameManager::Instance->gameplayEnabled);
    }
    void FirstPictureShown() override {
        Mark("first-frame");
        FirstFrameShown();  // the page fetches the sounds now: SoundsArrived
    }
    bool SwapWaitsForRefresh() const override { return true; }  // the browser paces frames
    bool CanRefine() const override { return canvas.CanRefine(); }
    bool Refine(bool, FrameStats& stats) override { return canvas.Refine(stats); }

    // ---- the browser's callbacks ----
    void Ask() {
        if (frameAsked || failed) return;
        frameAsked = true;
        emscripten_request_animation_frame(&Impl::OnFrame, this);
    }
    static EM_BOOL OnFrame(double, void* self) {
        static_cast<Impl*>(self)->Frame();
        return EM_FALSE;
    }
    static void OnTimer(void* self) {
        auto* m = static_cast<Impl*>(self);
        m->timer = 0;
        m->Ask();
    }
    static int OnEvent(void* self, SDL_Event*) {
        static_cast<Impl*>(self)->Ask();
        return 0;
    }

    void Frame() {
        frameAsked = false;
        if (timer) emscripten_clear_timeout(timer);
        timer = 0;
        const uint64_t before = loop.Stats().frames;
        try {
            if (!loop.Step()) return;  // a page's game has no end of its own
            OpenShared();
        } catch (const std::exception& e) {
            Fail(e.what());
            return;
        }
        if (loop.Stats().frames != before) {
            lastFrameAt = Now();
            PersistSettings();
            Ask();
            return;
        }
        // At rest: no frame until input comes (the event watch) or the next tween is due.
        TweenScheduler& tweens = scene->Tweens();
        double wake =
            tweens.PendingCount() > 0 ? lastFrameAt + tweens.SecondsUntilNextDue() : kNever;
        // A picture drawn without smooth edges gets them once the scene has rested a while.
        // (Once: past that time the frame loop has had its chance to refine.)
        if (canvas.CanRefine() && lastFrameAt + kRefineAfter > Now())
            wake = std::min(wake, lastFrameAt + kRefineAfter);
        if (std::isfinite(wake))
            timer = emscripten_set_timeout(&Impl::OnTimer,
                                           std::max(0.0, (wake - Now()) * 1000.0) + 1.0, this);
    }

    void Fail(const std::string& what) {
        failed = true;
        Log::Error("The game stopped: {0}", what);
        kingsway_show_failure(what.c_str());
    }

    // A share link's level: pasted into My levels once the board is playable, then played.
    void OpenShared() {
        if (!sharedCode || openingShared || LevelEditor::Instance == nullptr) return;
        if (GameManager::Instance == nullptr || !GameManager::Instance->gameplayEnabled) return;
        const std::string code = *sharedCode;
        sharedCode.reset();
        kingsway_forget_share_link();  // a reload does not add it again
        openingShared = true;
        LevelEditor::Instance->PasteCode(code);
    }
    void OnEditorLine(const std::string& line) {
        if (!openingShared || line.rfind("paste ", 0) != 0) return;
        openingShared = false;
        int id = 0;
        if (std::sscanf(line.c_str(), "paste %d", &id) == 1 && id > 0)
            LevelEditor::Instance->PlaySaved(id);
    }

    std::optional<Vec2> ToPage(std::optional<Vec2> pixel) const {
        if (!pixel) return std::nullopt;
        const float s = canvas.PixelsPerPoint();
        return Vec2{pixel->x / s, pixel->y / s};
    }
};

WebGame::WebGame() : impl_(std::make_unique<Impl>()) {}
WebGame::~WebGame() = default;

void WebGame::Prepare() {
    if (Game()) return;  // the settings came at once: Start opened everything
    Game().reset(new WebGame());
    try {
        if (!Game()->impl_->OpenCanvas(Game()->impl_->openError) &&
            Game()->impl_->openError.empty())
            Game()->impl_->openError = "The game's canvas could not be opened";
    } catch (const std::exception& e) {
        Game()->impl_->openError = e.what();
    }
}

void WebGame::Start(bool settingsLoaded) {
    if (!Game()) Game().reset(new WebGame());
    std::string error;
    bool opened = false;
    try {
        opened = Game()->impl_->Open(settingsLoaded, error);
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!opened) {
        Log::Error("The game cannot start: {0}", error);
        kingsway_show_failure(error.c_str());
    }
}

WebGame* WebGame::Instance() {
    return Game().get();
}

std::optional<Vec2> WebGame::ControlAt(const std::string& id) const {
    return impl_->world ? impl_->ToPage(impl_->world->ControlToPixel(id)) : std::nullopt;
}

std::optional<Vec2> WebGame::SquareAt(Vec2 square) const {
    return impl_->world ? impl_->ToPage(impl_->world->SquareToPixel(square)) : std::nullopt;
}

void WebGame::SoundsArrived(bool ok) {
    if (!ok) Log::Error("The sounds could not be fetched: the game plays on silently");
    if (impl_->audio) impl_->audio->BeginLoading();
}

unsigned long long WebGame::SoundsPlayed() const {
    return impl_->audio ? impl_->audio->PlaysStarted() : 0;
}

Vec2 WebGame::LastDrawnSize() const {
    return impl_->canvas.LastDrawnSize();
}

std::string WebGame::FrameCounts() const {
    const FrameStats& s = impl_->loop.Stats();
    return "stepped=" + std::to_string(s.frames) + " drawn=" + std::to_string(s.drawn) +
           " presented=" + std::to_string(s.presented) + " refined=" + std::to_string(s.refined);
}

unsigned long long WebGame::FramesDrawn() const {
    return impl_->loop.Stats().drawn;
}

}  // namespace web
