#pragma once

// Tweens and timers. A tween drives a value through a setter from a start value (read
// when the tween begins, after its delay) to an end value; a timer is a tween with no
// value that only completes. All of them advance with the frame loop. Those that fall
// due in the same frame complete in the order they were started. A tween owned by a
// scene object dies, uncalled, when the object is destroyed.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/tween/Ease.h"

// A tween may belong to a scene object; the scheduler never looks into its owner, it
// only kills the owner's tweens when the scene says the owner is gone.
class SceneObject;
class TweenScheduler;

namespace tween_detail {
struct Core;
}

// What a started tween or timer returns. Copies refer to the same tween; a handle whose
// tween has ended or was killed is harmless to use.
class TweenHandle {
public:
    TweenHandle() = default;

    // Stops the tween where it is; its completion action never runs.
    void Kill();
    // Ends a value tween or timer now: its end value is applied and its completion action
    // runs, as if its time had run out. (A sequence is only killed.)
    void Complete();
    // True while the tween has neither completed nor been killed.
    bool IsPending() const;
    // Attach before the first frame passes; they return the handle for chaining.
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetEase(Ease ease);
    TweenHandle& OnComplete(std::function<void()> action);

private:
    friend class TweenScheduler;
    explicit TweenHandle(std::weak_ptr<tween_detail::Core> core) : core_(std::move(core)) {}
    std::weak_ptr<tween_detail::Core> core_;
};

// Builds a timed sequence: each interval and each tween adds to the running time; each
// callback runs when the running time is reached.
class SequenceBuilder {
public:
    SequenceBuilder& AppendInterval(float seconds);
    SequenceBuilder& AppendCallback(std::function<void()> action);
    // A step that drives `apply` with the eased progress 0..1 over `seconds`.
    SequenceBuilder& Append(float seconds, std::function<void(float)> apply,
                            Ease ease = Ease::Linear);
    TweenHandle Start();

    // One step of a started sequence (internal).
    struct Step {
        double at;
        double duration;  // 0 for callbacks
        std::function<void()> action;
        std::function<void(float)> apply;
        Ease ease;
    };

private:
    friend class TweenScheduler;
    SequenceBuilder(TweenScheduler& scheduler, SceneObject* owner)
        : scheduler_(scheduler), owner_(owner) {}
    TweenScheduler& scheduler_;
    SceneObject* owner_;
    double running_ = 0.0;
    std::vector<Step> steps_;
};

class TweenScheduler {
public:
    TweenScheduler();
    ~TweenScheduler();
    TweenScheduler(const TweenScheduler&) = delete;
    TweenScheduler& operator=(const TweenScheduler&) = delete;

    // A float from `from()` (read when the tween begins) to `to`.
    TweenHandle Value(SceneObject* owner, std::function<float()> from, float to, float seconds,
                      std::function<void(float)> setter);
    TweenHandle Value(SceneObject* owner, float from, float to, float seconds,
                      std::function<void(float)> setter);
    TweenHandle Vector(SceneObject* owner, std::function<Vec3()> from, Vec3 to, float seconds,
                       std::function<void(Vec3)> setter);
    // The object's local position or scale, from where it is when the tween begins; the
    // object owns the tween. (Defined with the scene object, which the scheduler never
    // looks into otherwise.)
    TweenHandle MoveLocal(SceneObject& object, Vec3 to, float seconds);
    TweenHandle ScaleLocal(SceneObject& object, Vec3 to, float seconds);
    // Runs `action` after `seconds`.
    TweenHandle DelayedCall(SceneObject* owner, float seconds, std::function<void()> action);
    SequenceBuilder Sequence(SceneObject* owner);

    // Moves every tween started before this call on by `dt` seconds.
    void Advance(double dt);
    // Kills every tween owned by `owner` (called when the object is destroyed).
    void KillOwnedBy(const SceneObject* owner);
    void KillAll();

    size_t PendingCount() const;
    // True when the last Advance moved, stepped or completed any tween. What a completion
    // changes (a flag, a button's state) is seen by the next frame's updates, so a frame
    // loop that sleeps at rest must run one more frame first.
    bool WorkedInLastAdvance() const { return worked_; }
    // Seconds until the earliest pending tween needs a frame: 0 when one is animating,
    // the remaining delay when all are waiting, none when nothing is pending.
    double SecondsUntilNextDue() const;

private:
    friend class SequenceBuilder;
    TweenHandle Add(std::shared_ptr<tween_detail::Core> core);
    std::vector<std::shared_ptr<tween_detail::Core>> active_;
    uint64_t nextOrder_ = 0;
    bool worked_ = false;
};
