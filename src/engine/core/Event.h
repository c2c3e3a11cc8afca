#pragma once

// Multicast events. Subscribe returns a move-only Subscription that unsubscribes when it
// is reset or destroyed, so a destroyed subscriber is never called. Subscribing or
// unsubscribing while the event is being raised is safe: a handler removed during a raise
// is not called afterwards, and one added during a raise waits for the next raise.

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> unsubscribe)
        : unsubscribe_(std::move(unsubscribe)) {}
    Subscription(Subscription&& o) noexcept
        : unsubscribe_(std::exchange(o.unsubscribe_, nullptr)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            unsubscribe_ = std::exchange(o.unsubscribe_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (unsubscribe_) std::exchange(unsubscribe_, nullptr)();
    }
    bool Active() const { return static_cast<bool>(unsubscribe_); }

private:
    std::function<void()> unsubscribe_;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        auto slot = std::make_shared<Slot>(Slot{std::move(handler), true});
        state_->slots.push_back(slot);
        std::weak_ptr<State> weakState = state_;
        std::weak_ptr<Slot> weakSlot = slot;
        return Subscription([weakState, weakSlot] {
            auto s = weakSlot.lock();
            if (!s) return;
            s->alive = false;
            if (auto st = weakState.lock()) std::erase(st->slots, s);
        });
    }

    // Calls every handler subscribed before this raise began, in subscription order.
    void Raise(Args... args) const {
        if (state_->slots.empty()) return;
        auto snapshot = state_->slots;
        for (auto& slot : snapshot) {
            if (slot->alive) slot->handler(args...);
        }
    }

    bool HasSubscribers() const { return !state_->slots.empty(); }
    size_t SubscriberCount() const { return state_->slots.size(); }

private:
    struct Slot {
        Handler handler;
        bool alive;
    };
    struct State {
        std::vector<std::shared_ptr<Slot>> slots;
    };
    std::shared_ptr<State> state_;
};
