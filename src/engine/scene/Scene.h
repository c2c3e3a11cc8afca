#pragma once

// The one scene: its root objects, its behaviours in creation order, its tweens and its
// clock. Frame(dt) runs one frame in this order: pointer presses delivered (highest
// priority handler first: the UI, then the board) -> pending Starts -> Updates in creation
// order -> tweens and timers -> end-of-frame destruction -> end-of-frame hooks (the
// preferences are written there). The platform fills Input before each frame and draws after.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/tween/Tween.h"

// Builds an object under a parent and returns it; templates are how boards, pieces and
// panels are made.
using Template = std::function<SceneObject&(SceneObject& parent)>;

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    SceneObject& CreateObject(std::string name);
    // Runs the template under `parent`; the Awake of every behaviour it added runs after
    // the template returns, so templates can set fields first.
    SceneObject& Instantiate(const Template& make, SceneObject& parent);
    // Any building code whose behaviours should wake together once it is done.
    void Build(const std::function<void()>& build);
    size_t RootCount() const { return roots_.size(); }
    SceneObject& Root(size_t index) const { return *roots_.at(index); }
    SceneObject* FindRoot(const std::string& name) const;
    // The first object with that name anywhere, depth first.
    SceneObject* Find(const std::string& name) const;

    // One frame of `dt` seconds.
    void Frame(double dt);
    // Frames of exactly `step` seconds until `seconds` have passed (tests, headless runs).
    void Advance(double seconds, double step = 1.0 / 60.0);

    double Time() const { return time_; }
    double DeltaTime() const { return dt_; }
    uint64_t FrameCount() const { return frames_; }

    Input& GetInput() { return input_; }
    TweenScheduler& Tweens() { return tweens_; }

    // The drawable size in pixels; the platform keeps it current.
    Vec2 ScreenSize() const { return screenSize_; }
    void SetScreenSize(Vec2 size) { screenSize_ = size; }

    // Pointer handlers see each press and release; the first to return true takes it.
    // Higher priorities go first.
    [[nodiscard]] Subscription AddPointerHandler(int priority,
                                                 std::function<bool(const PointerEvent&)> handler);
    // Runs at the end of every frame, after destruction.
    Event<>& EndOfFrame() { return endOfFrame_; }

    // The running scene (the app has one).
    static inline Scene* Instance = nullptr;

private:
    using Due = SceneRegistry::Due;
    void DestroyPending();
    void DestroyTree(SceneObject& object);
    void CollectDestroyed(std::vector<std::unique_ptr<SceneObject>>& list,
                          std::vector<std::unique_ptr<SceneObject>>& out);

    std::vector<std::unique_ptr<SceneObject>> roots_;
    // The behaviours and what each is owed; objects and behaviours report to it.
    SceneRegistry registry_{*this, roots_};
    TweenScheduler tweens_;
    Input input_;
    double time_ = 0.0;
    double dt_ = 0.0;
    uint64_t frames_ = 0;
    Vec2 screenSize_{1280.0f, 720.0f};
    struct PointerHandler {
        int priority;
        uint64_t order;
        std::shared_ptr<std::function<bool(const PointerEvent&)>> handler;
    };
    std::vector<PointerHandler> pointerHandlers_;
    uint64_t nextHandler_ = 0;
    Event<> endOfFrame_;
    bool tearingDown_ = false;
};
