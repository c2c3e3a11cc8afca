/*
 * Runs tweens, timers and sequences as Core records in one list that Advance walks. The scheduler
 * holds the shared pointers and each handle a weak one, so calls on a handle do nothing once its
 * record is gone. Killing or completing only sets `done`; the record leaves the list in the sweep
 * that ends Advance, which keeps the indices steady while callbacks start or kill tweens. Value,
 * Vector and DelayedCall fill a record directly, while a SequenceBuilder gathers timed steps and
 * hands them over in Start.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <limits>

namespace tween_detail {

// Frame times are sums of 1/60; a tween due "at 1.5 s" must not wait a frame for a
// rounding error.
constexpr double kEpsilon = 1e-6;

// One record serves three kinds: a value tween has `begin` and `apply`, a timer only `complete`, a
// sequence `steps` with `isSequence` set.
struct Core {
    SceneObject* owner = nullptr;
    uint64_t order = 0;
    double delay = 0.0;
    double duration = 0.0;
    double elapsed = 0.0;  // time since the delay ran out
    bool begun = false;
    bool done = false;  // completed or killed
    Ease ease = Ease::Linear;
    std::function<void()> begin;       // reads start values
    std::function<void(float)> apply;  // eased progress 0..1
    std::function<void()> complete;
    // Sequences: steps run by time instead of `apply`.
    std::vector<SequenceBuilder::Step> steps;
    // The first step not yet finished; steps run strictly in the order they were appended.
    size_t nextStep = 0;
    bool isSequence = false;
};

}  // namespace tween_detail

using tween_detail::Core;
using tween_detail::kEpsilon;

void TweenHandle::Kill() {
    if (auto c = core_.lock()) c->done = true;
}

void TweenHandle::Complete() {
    auto c = core_.lock();
    if (!c || c->done) return;
    // Set before the callbacks, so a Complete made from inside one of them returns at once.
    c->done = true;
    if (c->isSequence) return;
    // A tween ended during its delay still reads its start value first, as it would in Advance.
    if (!c->begun) {
        c->begun = true;
        if (c->begin) c->begin();
    }
    if (c->apply) c->apply(1.0f);
    if (c->complete) {
        // Run from a local, so an action that calls OnComplete on its own handle cannot replace
        // the function being executed.
        auto complete = std::move(c->complete);
        complete();
    }
}

bool TweenHandle::IsPending() const {
    auto c = core_.lock();
    return c && !c->done;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto c = core_.lock()) c->delay = seconds;
    return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    // No effect on a sequence, whose steps each carry their own ease.
    if (auto c = core_.lock()) c->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> action) {
    if (auto c = core_.lock()) c->complete = std::move(action);
    return *this;
}

SequenceBuilder& SequenceBuilder::AppendInterval(float seconds) {
    running_ += seconds;
    return *this;
}

SequenceBuilder& SequenceBuilder::AppendCallback(std::function<void()> action) {
    steps_.push_back({running_, 0.0, std::move(action), nullptr, Ease::Linear});
    return *this;
}

SequenceBuilder& SequenceBuilder::Append(float seconds, std::function<void(float)> apply,
                                         Ease ease) {
    // Only intervals and driven steps move the running time. Interval 0.5, callback, Append of
    // 0.3, callback: the steps start at 0.5, 0.5 and 0.8.
    steps_.push_back({running_, seconds, nullptr, std::move(apply), ease});
    running_ += seconds;
    return *this;
}

TweenHandle SequenceBuilder::Start() {
    auto core = std::make_shared<Core>();
    core->owner = owner_;
    // An interval appended last has no step but counts here, so completion waits for it.
    core->duration = running_;
    core->isSequence = true;
    // Moved out, so a builder serves for one Start.
    core->steps = std::move(steps_);
    return scheduler_.Add(std::move(core));
}

TweenScheduler::TweenScheduler() = default;
TweenScheduler::~TweenScheduler() = default;

TweenHandle TweenScheduler::Add(std::shared_ptr<Core> core) {
    core->order = nextOrder_++;
    // Taken before the move below empties `core`.
    std::weak_ptr<Core> weak = core;
    active_.push_back(std::move(core));
    return TweenHandle(weak);
}

TweenHandle TweenScheduler::Value(SceneObject* owner, std::function<float()> from, float to,
                                  float seconds, std::function<void(float)> setter) {
    auto core = std::make_shared<Core>();
    core->owner = owner;
    core->duration = seconds;
    // Shared by both closures: `begin` writes the start value, `apply` reads it on later frames.
    auto start = std::make_shared<float>(0.0f);
    core->begin = [start, from = std::move(from)] { *start = from(); };
    core->apply = [start, to, setter = std::move(setter)](float t) {
        // At 1 the setter gets `to` itself, as the sum could miss it by a rounding error.
        setter(t >= 1.0f ? to : *start + (to - *start) * t);
    };
    return Add(std::move(core));
}

TweenHandle TweenScheduler::Value(SceneObject* owner, float from, float to, float seconds,
                                  std::function<void(float)> setter) {
    return Value(
        owner, [from] { return from; }, to, seconds, std::move(setter));
}

TweenHandle TweenScheduler::Vector(SceneObject* owner, std::function<Vec3()> from, Vec3 to,
                                   float seconds, std::function<void(Vec3)> setter) {
    auto core = std::make_shared<Core>();
    core->owner = owner;
    core->duration = seconds;
    auto start = std::make_shared<Vec3>();
    core->begin = [start, from = std::move(from)] { *start = from(); };
    core->apply = [start, to, setter = std::move(setter)](float t) {
        setter(t >= 1.0f ? to : Vec3::Lerp(*start, to, t));
    };
    return Add(std::move(core));
}

TweenHandle TweenScheduler::DelayedCall(SceneObject* owner, float seconds,
                                        std::function<void()> action) {
    auto core = std::make_shared<Core>();
    core->owner = owner;
    // The wait is the delay and the duration stays 0, so SetDelay on the returned handle replaces
    // the wait: 2 s followed by SetDelay(1) fires after 1 s.
    core->delay = seconds;
    core->complete = std::move(action);
    return Add(std::move(core));
}

SequenceBuilder TweenScheduler::Sequence(SceneObject* owner) {
    return SequenceBuilder(*this, owner);
}

namespace {

// True when a step ran or moved (a sequence only waiting for its next callback does nothing).
bool RunSequence(Core& c) {
    bool ran = false;
    // Loops so that one long frame can run several due steps. Testing `done` each time lets a
    // callback that kills its own sequence stop the steps after it.
    while (!c.done && c.nextStep < c.steps.size()) {
        auto& step = c.steps[c.nextStep];
        if (c.elapsed + kEpsilon < step.at) return ran;
        ran = true;
        if (step.action) {
            ++c.nextStep;
            auto action = step.action;  // the step may be gone once the action has run
            action();
            continue;
        }
        // A step at 0.5 s lasting 0.2 s is at progress 0.5 when 0.6 s have elapsed. A step without
        // duration goes straight to 1, which avoids dividing by zero.
        double progress = step.duration <= 0.0 ? 1.0 : (c.elapsed - step.at) / step.duration;
        if (progress + kEpsilon >= 1.0) progress = 1.0;
        step.apply(Evaluate(step.ease, static_cast<float>(std::clamp(progress, 0.0, 1.0))));
        if (progress < 1.0) return ran;
        ++c.nextStep;
    }
    return ran;
}

}  // namespace

void TweenScheduler::Advance(double dt) {
    // Tweens started during this advance wait for the next frame.
    const size_t count = active_.size();
    worked_ = false;
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<Core> c = active_[i];  // keeps it alive while its callbacks run
        if (c->done) continue;
        double step = dt;
        if (c->delay > 0.0) {
            c->delay -= step;
            if (c->delay > kEpsilon) continue;
            // Time beyond the delay is carried into the tween: with 0.02 s of delay left and a
            // `dt` of 0.05, it starts 0.03 s in.
            step = -c->delay;
            c->delay = 0.0;
        }
        if (!c->begun) {
            c->begun = true;
            if (c->begin) {
                c->begin();
                worked_ = true;
            }
        }
        c->elapsed += step;
        bool finished = c->elapsed + kEpsilon >= c->duration;
        if (c->isSequence) {
            if (RunSequence(*c)) worked_ = true;
            // Time alone does not end a sequence; its last step must have run too.
            finished = finished && c->nextStep >= c->steps.size();
        } else if (c->apply) {
            worked_ = true;
            float t = finished || c->duration <= 0.0 ? 1.0f
                                                     : static_cast<float>(c->elapsed / c->duration);
            c->apply(Evaluate(c->ease, t));
        }
        // Tested again because `apply` or a step may have killed the tween, and then its
        // completion must not run.
        if (finished && !c->done) {
            c->done = true;
            worked_ = true;
            if (c->complete) {
                auto complete = std::move(c->complete);
                complete();
            }
        }
    }
    std::erase_if(active_, [](const std::shared_ptr<Core>& c) { return c->done; });
}

void TweenScheduler::KillOwnedBy(const SceneObject* owner) {
    // Only marks, so a callback may cause this while Advance walks the list. A null `owner`
    // matches the tweens started without one.
    for (auto& c : active_)
        if (c->owner == owner) c->done = true;
}

void TweenScheduler::KillAll() {
    for (auto& c : active_) c->done = true;
}

size_t TweenScheduler::PendingCount() const {
    return std::count_if(active_.begin(), active_.end(), [](const auto& c) { return !c->done; });
}

double TweenScheduler::SecondsUntilNextDue() const {
    // Stays infinite when nothing is pending.
    double best = std::numeric_limits<double>::infinity();
    for (const auto& c : active_) {
        if (c->done) continue;
        // Waiting for a delay: nothing changes on screen until it runs out, except in
        // a sequence, whose steps may fall due earlier.
        double wait = c->delay > 0.0 ? c->delay : 0.0;
        if (c->isSequence && c->delay <= 0.0 && c->nextStep < c->steps.size()) {
            const auto& s = c->steps[c->nextStep];
            // A callback at 1.5 s with 1.0 s elapsed gives 0.5; a step that drives a value gives
            // 0.
            wait = s.action ? std::max(0.0, s.at - c->elapsed) : 0.0;
        } else if (!c->isSequence && !c->apply && c->delay <= 0.0) {
            wait = std::max(0.0, c->duration - c->elapsed);
        }
        best = std::min(best, wait);
    }
    return best;
}
