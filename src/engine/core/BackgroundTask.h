#pragma once

#include <functional>
#include <thread>

// One piece of work off the frame: on a thread of its own where the platform has threads;
// where it has none (the web build served without cross-origin isolation), the work runs
// on the caller's thread at the first Poll after Start, a frame later, so whatever a
// frame shows on starting it is drawn first; work started in slices runs one slice per
// Poll. The owner polls each frame, as it would a thread's "done" flag, and joins once
// done.
class BackgroundTask {
public:
    BackgroundTask() = default;
    ~BackgroundTask() { Abandon(); }
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static constexpr bool kThreaded = false;
    void Start(std::function<void()> work) {
        StartSliced([work = std::move(work)] {
            work();
            return true;
        });
    }
    // Work in slices: each call of `slice` does a bounded part and says whether all of it
    // is done. A thread runs the slices back to back; without threads each Poll runs one,
    // so a frame that polls takes one slice and the next frames follow.
    void StartSliced(std::function<bool()> slice) {
        Abandon();
        pending_ = std::move(slice);
        ++waiting_;
    }
    // Runs the work's next turn (without threads); with threads, nothing (the thread runs it).
    void Poll() {
        if (!pending_) return;
        if (!pending_()) return;
        pending_ = nullptr;
        --waiting_;
    }
    // Waits for the work to end (running what is left of it now).
    void Join() {
        while (pending_) Poll();
    }
    // Ends the work without its result: a thread is joined (the work should have been
    // told to stop), work that waits for a turn is dropped.
    void Abandon() {
        if (pending_) --waiting_;
        pending_ = nullptr;
    }
    // How many tasks wait for a turn: a frame loop that rests must go on running frames
    // while any does (their owners poll them in a frame).
    static int Waiting() {
        return waiting_;
    }

private:
    std::function<bool()> pending_;
    static inline int waiting_ = 0;
#else
    static constexpr bool kThreaded = true;
    void Start(std::function<void()> work) {
        Abandon();
        thread_ = std::thread(std::move(work));
    }
    void StartSliced(std::function<bool()> slice) {
        Start([slice = std::move(slice)] {
            while (!slice()) {
            }
        });
    }
    void Poll() {}
    void Join() {
        if (thread_.joinable()) thread_.join();
    }
    void Abandon() {
        Join();
    }
    static int Waiting() {
        return 0;
    }

private:
    std::thread thread_;
#endif
};
