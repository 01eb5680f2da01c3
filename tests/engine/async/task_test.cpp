/*
 * Starts coroutine tasks on a small worker object and drives them by hand, because a waiting task
 * goes on only when the runtime is stepped. Counters shared with the coroutine bodies show how far
 * each one got. The cases end a task by finishing, by its owner's death, by a time limit, by a
 * stop token and by an exception, then look at what its waiter sees.
 */
#include <thread>

#include "engine/async/main_thread.h"
#include "engine/async/waits.h"
#include "tests/support/fixtures.h"

namespace Engine {
namespace {

using Tasks = Testing::RuntimeTest;

struct Worker : Object {
    Task<int> Count(Seconds pause, std::shared_ptr<int> counter, std::stop_token stop = {}) {
        ++*counter;
        co_await Delay(pause, stop);
        co_return ++*counter;
    }
    // The count only rises from zero, so the condition is never met. Short of ten seconds, only
    // the owner's end stops the polling.
    Task<> Watch(int* polls) {
        co_await Timeout(WaitUntil([polls] { return ++*polls < 0; }), 10s);
    }
    // Ending the lifetime does not interrupt the body. The next co_await does, even on a task that
    // is already complete, so the assignment is never reached.
    Task<> EndSelf(bool* wentOn) {
        EndLifetime();
        co_await Task<>();
        *wentOn = true;
    }
    Task<> Fail() {
        co_await NextFrame();
        throw std::runtime_error("broken");
    }
};

Task<> Await(Task<> task) {
    co_await task;
}

TEST_F(Tasks, RunAtOnceAndWaitInScaledTime) {
    Worker worker;
    const auto counter = std::make_shared<int>();
    Time::SetScale(0.5f);
    const Task<int> task = worker.Count(1s, counter);
    EXPECT_EQ(*counter, 1);
    // At half speed the one-second pause takes two seconds of stepping, so after 1.98 s a single
    // further step completes it.
    runtime.StepFor(1.98s);
    EXPECT_FALSE(task.IsDone());
    runtime.Step();
    EXPECT_EQ(task.Result(), 2);
}

TEST_F(Tasks, EndWithTheirOwnerAndCancelTheirWaitersSilently) {
    const auto counter = std::make_shared<int>();
    int polls = 0;
    auto worker = std::make_unique<Worker>();
    const Task<> waiter = Await(worker->Count(1s, counter));
    worker->Watch(&polls);
    EXPECT_EQ(polls, 0);
    runtime.Step();

    worker.reset();
    // The coroutine held the other reference. A count of one proves that its frame, with its copy
    // of the pointer, was destroyed at once and not at a later step.
    EXPECT_EQ(counter.use_count(), 1);
    runtime.StepFor(2s);
    EXPECT_EQ(*counter, 1);
    EXPECT_EQ(polls, 1);
    EXPECT_EQ(waiter.Status(), TaskStatus::Cancelled);

    bool wentOn = false;
    Worker().EndSelf(&wentOn);
    runtime.Step();
    EXPECT_FALSE(wentOn);
    EXPECT_EQ(Coroutine::LiveCount(), 0u);
}

TEST_F(Tasks, ATimeLimitFailsTheWaiterAndLeavesTheWorkRunning) {
    Worker worker;
    const auto counter = std::make_shared<int>();
    // The limit strikes at 1 s, yet the counter still reaches 2, because the work itself ends at 2
    // s of the 2.5 s stepped.
    const Task<int> late = Timeout(worker.Count(2s, counter), 1s);
    const Task<int> timely = Timeout(worker.Count(0.5s, std::make_shared<int>()), 1s);
    runtime.StepFor(1.5s);
    EXPECT_THROW(late.Result(), TimeoutError);
    EXPECT_EQ(timely.Result(), 2);
    runtime.StepFor(1s);
    EXPECT_EQ(*counter, 2);
}

TEST_F(Tasks, OnlyUnobservedFailuresAreLoggedAndOnce) {
    Worker worker;
    std::stop_source stop;
    const Task<> cancelled = worker.Count(1s, std::make_shared<int>(), stop.get_token());
    Renew(stop);
    // The returned task is dropped, so nobody observes the failure that passes from Fail through
    // WhenAll to Await. It must be logged once, not once per level, and after one step, while the
    // delay is still pending.
    Await(WhenAll(worker.Fail(), Delay(1s)));
    runtime.Step();
    EXPECT_EQ(cancelled.Status(), TaskStatus::Cancelled);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("broken"));
}

TEST_F(Tasks, ACompletionSourceTakesItsFirstResult) {
    const CompletionSource<int> source;
    const Task<> all = WhenAll(source.GetTask(), Task<>());
    EXPECT_FALSE(all.IsDone());
    EXPECT_TRUE(source.SetResult(1));
    EXPECT_FALSE(source.SetResult(2));
    EXPECT_FALSE(source.SetCancelled());
    EXPECT_EQ(source.GetTask().Result(), 1);
    EXPECT_EQ(all.Status(), TaskStatus::Succeeded);
}

TEST_F(Tasks, AnotherThreadCanSendAndWait) {
    bool ranOnMainThread = false;
    std::atomic<bool> returned = false;
    const std::jthread sender([&] {
        MainThread::Send([&] { ranOnMainThread = MainThread::IsCurrent(); });
        returned = true;
    });
    while (!returned) runtime.Step();
    EXPECT_TRUE(ranOnMainThread);
}

}  // namespace
}  // namespace Engine
