/*
 * Keeps one thread that takes work from a single slot, or forwards each call to a BackgroundTask
 * where Emscripten has no pthreads. In the threaded build Start fills the slot and sets busy_, Run
 * empties the slot and clears busy_ once the work has returned, and one condition variable under
 * mutex_ carries the signals both ways.
 */
#include "rules/HintSearchWorker.h"

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)

HintSearchWorker::~HintSearchWorker() = default;

void HintSearchWorker::Start(std::function<void()> work) {
    task_.Start(std::move(work));
}

void HintSearchWorker::StartSliced(std::function<bool()> slice) {
    task_.StartSliced(std::move(slice));
}

void HintSearchWorker::Poll() {
    task_.Poll();
}

void HintSearchWorker::Join() {
    task_.Join();
}

void HintSearchWorker::Abandon() {
    task_.Abandon();
}

#else

HintSearchWorker::~HintSearchWorker() {
    {
        // Set under the mutex, so Run cannot miss it between testing its condition and going to
        // sleep.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void HintSearchWorker::Start(std::function<void()> work) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !busy_; });
    work_ = std::move(work);
    busy_ = true;
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    lock.unlock();
    changed_.notify_all();
}

void HintSearchWorker::StartSliced(std::function<bool()> slice) {
    Start([slice = std::move(slice)] {
        while (!slice()) {
        }
    });
}

void HintSearchWorker::Poll() {}

void HintSearchWorker::Join() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !busy_; });
}

void HintSearchWorker::Abandon() {
    Join();
}

void HintSearchWorker::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stop_ || work_ != nullptr; });
        if (work_ == nullptr) return;  // stopped with nothing left to do
        std::function<void()> work = std::move(work_);
        work_ = nullptr;
        // Unlocked while the work runs; busy_ stays true, which holds back Join and a second
        // Start.
        lock.unlock();
        work();
        work = nullptr;  // what it holds goes before the work counts as done
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

#endif
