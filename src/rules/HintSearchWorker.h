#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/core/BackgroundTask.h"

// The thread hint searches run on, one piece of work at a time, kept between them: a
// search reuses the arrays the thread's last one grew (the solver keeps them per thread),
// where a new thread for each would fault in fresh memory first. It ends with its owner.
// Where the platform has no threads, the work runs as a BackgroundTask's does: on the
// caller's thread at the next Poll.
class HintSearchWorker {
public:
    HintSearchWorker() = default;
    ~HintSearchWorker();
    HintSearchWorker(const HintSearchWorker&) = delete;
    HintSearchWorker& operator=(const HintSearchWorker&) = delete;

    // Runs `work` once the work before it has ended.
    void Start(std::function<void()> work);
    // Work in slices: each call of `slice` does a bounded part and says whether all of it
    // is done. The thread runs them back to back; without threads each Poll runs one.
    void StartSliced(std::function<bool()> slice);
    // Runs work that waits for a turn, where there are no threads; otherwise nothing.
    void Poll();
    // Waits for the work to end.
    void Join();
    // Ends the work without its result (it should have been told to stop): waits for it,
    // or drops it where it has not started for want of threads.
    void Abandon();

private:
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    BackgroundTask task_;
#else
    void Run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> work_;  // waiting for the thread
    bool busy_ = false;           // work given and not yet done
    bool stop_ = false;
    std::thread thread_;
#endif
};
