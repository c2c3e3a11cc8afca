#pragma once

#include <functional>
#include <thread>

// One piece of work off the frame: on a thread of its own where the platform has threads;
// where it has none (the web build served without cross-origin isolation), the work runs
// on the caller's thread at the first Poll after Start, a frame later, so whatever a
// frame shows on starting it is drawn first. The owner polls each frame, as it would a
// thread's "done" flag, and joins once done.
class BackgroundTask {
public:
    BackgroundTask() = default;
    ~BackgroundTask() { Abandon(); }
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static constexpr bool kThreaded = false;
    void Start(std::function<void()> work) {
        pending_ = std::move(work);
    }
    // Runs work that waits for a turn; with threads, nothing (the thread runs it).
    void Poll() {
        if (!pending_) return;
        auto work = std::move(pending_);
        pending_ = nullptr;
        work();
    }
    // Waits for the work to end (running it now if it waited).
    void Join() {
        Poll();
    }
    // Ends the work without its result: a thread is joined (the work should have been
    // told to stop), work that waits for a turn is dropped.
    void Abandon() {
        pending_ = nullptr;
    }

private:
    std::function<void()> pending_;
#else
    static constexpr bool kThreaded = true;
    void Start(std::function<void()> work) {
        Abandon();
        thread_ = std::thread(std::move(work));
    }
    void Poll() {}
    void Join() {
        if (thread_.joinable()) thread_.join();
    }
    void Abandon() {
        Join();
    }

private:
    std::thread thread_;
#endif
};
