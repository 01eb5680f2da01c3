/*
 * Passes work from any thread to the main one through a queue that a mutex guards. Post adds to it
 * while it is open, RunPosted empties it, and Send also waits for the outcome.
 */
#include "engine/async/main_thread.h"

#include <atomic>
#include <future>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/errors.h"

namespace Engine {
namespace {

std::mutex mutex;
std::vector<std::function<void()>> posted;
bool isOpen = false;
std::atomic mainThread = std::this_thread::get_id();

std::vector<std::function<void()>> TakePosted() {
    const std::lock_guard lock(mutex);
    // The lock covers only the swap, so work may post more without a deadlock. What it posts waits
    // for the next RunPosted.
    return std::exchange(posted, {});
}

}  // namespace

bool MainThread::IsCurrent() {
    return std::this_thread::get_id() == mainThread;
}

void MainThread::Post(std::function<void()> work) {
    const std::lock_guard lock(mutex);
    if (isOpen) posted.push_back(std::move(work));
}

void MainThread::Send(std::function<void()> work) {
    if (IsCurrent()) return Guarded(work);
    auto task = std::make_shared<std::packaged_task<void()>>([&work] { Guarded(work); });
    const std::future<void> done = task->get_future();
    Post([task = std::move(task)] { (*task)(); });
    // If the queue drops the closure, the last reference to the task goes with it. The broken
    // promise makes the future ready, and unlike get(), wait() does not throw for that.
    done.wait();
}

void MainThread::Open() {
    const std::lock_guard lock(mutex);
    mainThread = std::this_thread::get_id();
    isOpen = true;
}

void MainThread::Close() {
    {
        const std::lock_guard lock(mutex);
        isOpen = false;
    }
    // Closed first, so nothing can join after this. Destroying the closures frees the threads that
    // wait in Send.
    TakePosted();
}

void MainThread::RunPosted() {
    for (auto& work : TakePosted()) Guarded(std::exchange(work, nullptr));
}

}  // namespace Engine
