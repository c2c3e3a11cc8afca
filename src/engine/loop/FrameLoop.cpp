#include "engine/loop/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"

namespace {

constexpr double kOwnCapPeriod = 1.0 / 60.0;
// Longest frame a real-time loop lets pass at once (a stalled window must not make every
// animation jump to its end).
constexpr double kMaxRealStep = 0.1;
// Pictures shown much faster than the refresh mean showing one does not wait for vsync.
constexpr int kFastSwapsBeforeOwnCap = 20;
// A scene is refined once it has been at rest this long with no input (a refined frame
// costs a software rasteriser several frames' time, and a pointer moving over the board
// comes to rest between every two of its events), and only when no tween falls due sooner
// than the lead after that: the refined frame must not make it late.
constexpr double kRefineAfter = 0.3;
constexpr double kRefineLead = 0.25;
constexpr double kNever = std::numeric_limits<double>::infinity();

}  // namespace

FrameLoop::FrameLoop(FrameBackend& backend) : backend_(backend) {}

void FrameLoop::Start(Scene& scene, const Options& options, BeforeFrame beforeFrame) {
    if (!paced_) {
        ownCap_ = !backend_.SwapWaitsForRefresh();
        paced_ = true;
    }
    scene_ = &scene;
    options_ = options;
    beforeFrame_ = std::move(beforeFrame);
    const double start = backend_.Now();
    deadline_ = options.seconds > 0.0 ? start + options.seconds : kNever;
    last_ = start - kStep;
    changed_ = true;
    resting_ = false;
    frames_ = 0;
    quit_ = false;
    backend_.Begin();
}

void FrameLoop::Run() {
    while (Turn(true)) {
    }
}

bool FrameLoop::Step() {
    return Turn(false);
}

bool FrameLoop::End() {
    scene_ = nullptr;
    beforeFrame_ = nullptr;
    return false;
}

bool FrameLoop::Turn(bool blocking) {
    if (scene_ == nullptr) return false;
    Scene& scene = *scene_;
    Input& input = scene.GetInput();
    const double turnStart = backend_.Now();
    if (quit_ || turnStart >= deadline_) return End();
    bool any = backend_.Poll(input);
    if (quit_ || backend_.CloseAsked()) return End();

    if (!options_.continuous) {
        TweenScheduler& tweens = scene.Tweens();
        const bool pending = tweens.PendingCount() > 0;
        const double due = pending ? tweens.SecondsUntilNextDue() : kNever;
        if (!any && !changed_ && !backend_.PictureLost() && due > 0.0) {
            if (blocking) {
                Rest(due);
            } else if (!RestStep(due, turnStart)) {
                return true;
            }
            if (backend_.Now() >= deadline_) return End();
            CatchUp(pending);
            any = backend_.Poll(input) || any;
            if (quit_ || backend_.CloseAsked()) return End();
        }
    }
    resting_ = false;

    const double now = backend_.Now();
    const double dt = options_.fixedStep ? kStep : std::clamp(now - last_, 0.0, kMaxRealStep);
    last_ = now;
    scene.SetScreenSize(backend_.DrawableSize());
    if (beforeFrame_ && !beforeFrame_(static_cast<float>(dt))) return End();
    scene.Frame(dt);
    backend_.FollowInput(input);
    ++stats_.frames;
    ++frames_;
    const bool first = stats_.presented == 0;
    const bool shown = backend_.Present(scene, stats_);
    if (shown) Shown(first && stats_.presented > 0);
    // A tween that ended this frame may have changed what the next frame's updates show
    // (input handed back, buttons no longer greyed): look once more before sleeping.
    changed_ = shown || scene.Tweens().WorkedInLastAdvance();
    if (options_.frames > 0 && frames_ >= static_cast<uint64_t>(options_.frames)) return End();
    // Pace everything but back-to-back fixed steps: showing a picture waits for vsync when
    // it works; otherwise (or when nothing was shown) wait out the frame here. A caller
    // that is called back once a frame is paced by whoever calls it.
    if (blocking && !options_.fixedStep && (ownCap_ || !shown)) {
        const double left = turnStart + (ownCap_ ? kOwnCapPeriod : backend_.RefreshPeriod()) -
                            backend_.Now();
        if (left > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
    }
    return true;
}

void FrameLoop::Rest(double due) {
    // Settled: smooth edges, where every frame cannot have them.
    if (const double at = backend_.Now();
        backend_.CanRefine() && due > kRefineAfter + kRefineLead && deadline_ - at > kRefineAfter) {
        if (!backend_.Wait(kRefineAfter)) backend_.Refine(true, stats_);
        due -= backend_.Now() - at;
    }
    // Nothing to show: sleep until input or the next tween (events stay queued).
    ++stats_.waits;
    backend_.Wait(std::min(due, deadline_ - backend_.Now()));
}

bool FrameLoop::RestStep(double due, double now) {
    // Time stands still for the scene while it rests: `due` counts from its last frame.
    const double rested = now - last_;
    if (!resting_) {
        resting_ = true;
        ++stats_.waits;
    }
    if (rested >= kRefineAfter && due > kRefineAfter + kRefineLead && rested < due &&
        backend_.CanRefine())
        backend_.Refine(true, stats_);
    return rested >= due;
}

void FrameLoop::CatchUp(bool pending) {
    const double now = backend_.Now();
    const double idle = now - last_;
    if (pending && idle > kStep) {
        scene_->SetScreenSize(backend_.DrawableSize());
        scene_->Frame(idle - kStep);
        ++stats_.catchUps;
    }
    last_ = now - kStep;
}

void FrameLoop::Shown(bool first) {
    if (first && options_.frameStats) {
        const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::system_clock::now().time_since_epoch());
        std::fprintf(stderr, "first-frame %lld\n", static_cast<long long>(sinceEpoch.count()));
    }
    const double now = backend_.Now();
    if (!ownCap_) {
        // A driver may accept vsync and still not wait for it.
        fastSwaps_ = now - lastSwap_ < backend_.RefreshPeriod() * 0.5 ? fastSwaps_ + 1 : 0;
        if (fastSwaps_ >= kFastSwapsBeforeOwnCap) {
            ownCap_ = true;
            Log::Info("Vsync does not hold the frame rate, capping at 60 fps");
        }
    }
    lastSwap_ = now;
    if (first) backend_.FirstPictureShown();
    if (options_.frameStats) {
        lastShownCpu_ = std::clock();
        if (first) firstShownCpu_ = lastShownCpu_;
    }
}

void FrameLoop::WriteStats() const {
    if (!options_.frameStats) return;
    std::fprintf(stderr,
                 "frames stepped=%llu drawn=%llu partial=%llu presented=%llu refined=%llu "
                 "shown-cpu-ms=%.3f\n",
                 static_cast<unsigned long long>(stats_.frames),
                 static_cast<unsigned long long>(stats_.drawn),
                 static_cast<unsigned long long>(stats_.partial),
                 static_cast<unsigned long long>(stats_.presented),
                 static_cast<unsigned long long>(stats_.refined),
                 1000.0 * static_cast<double>(lastShownCpu_ - firstShownCpu_) / CLOCKS_PER_SEC);
}
