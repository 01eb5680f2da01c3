/*
 * Runs HTTP requests on a worker and reports their outcomes from the input phase of a frame.
 * `Send` queues a job that is shared with the worker, and `Run` visits each queued request through
 * `Advance`, which calls back and says whether to drop it. `SendAsync` wraps the same path in a
 * task, while `SendBlocking` goes round the queue and does the transfer on the calling thread.
 */
#include "engine/net/http.h"

#include <list>

#include "engine/host/device.h"
#include "engine/net/http_worker.h"
#include "engine/scene/runtime.h"

namespace Engine {
namespace {

using Clock = std::chrono::steady_clock;

/// Hands requests to the worker, and their outcomes back to the frame.
class HttpSystem : public System {
public:
    // A request ends with either `onDone` or `onCancelled`, not both. Progress and cancellation
    // callbacks may be empty.
    struct Callbacks {
        Http::DoneCallback onDone;
        Http::ProgressCallback onProgress;
        std::function<void()> onCancelled;
    };

    void Send(HttpRequest request, std::stop_token stop, Callbacks callbacks) {
        const auto job = std::make_shared<HttpWorker::Job>(std::move(request), std::move(stop));
        pending_.push_back({job, std::move(callbacks), Clock::now()});
        // Already done, the job never reaches the worker, and its refusal arrives through `onDone`
        // in a later `Run` instead of inside this call.
        if (Device::NetworkReachability() == Reachability::Offline) {
            job->transfer.Refuse("The device is offline");
            job->isDone = true;
            return;
        }
        if (!worker_) worker_ = std::make_unique<HttpWorker>();
        worker_->Start(job);
    }

    void Run(Phase phase) override {
        if (phase != Phase::Input) return;
        // What the callbacks send joins the end of the list and waits for the next frame.
        auto each = pending_.begin();
        // The count is taken before any callback runs, and a list keeps its iterators valid when a
        // callback adds to it.
        for (std::size_t left = pending_.size(); left > 0; --left) {
            each = Advance(*each) ? pending_.erase(each) : std::next(each);
        }
    }

    std::chrono::milliseconds steppedPatience = 10s;

private:
    struct Pending {
        std::shared_ptr<HttpWorker::Job> job;
        Callbacks callbacks;
        Clock::time_point sent;
        std::uint64_t reportedSize = 0;
    };

    /// True when the request is over.
    bool Advance(Pending& pending) {
        HttpWorker::Job& job = *pending.job;
        const Callbacks& callbacks = pending.callbacks;
        if (!job.stop.stop_requested()) {
            // In stepped time frames do not wait for the network, so this does, until the patience
            // counted from the sending runs out. A job that is not done has been started, so the
            // worker exists here.
            if (Time::IsStepped() && !job.isDone) worker_->WaitFor(job, pending.sent + steppedPatience);
            const std::uint64_t size = job.transfer.FileSize();
            // Reports only a size that differs from the one last seen.
            if (std::exchange(pending.reportedSize, size) != size && callbacks.onProgress) {
                Guarded([&] { callbacks.onProgress(size); });
            }
        }
        // Asked again, because the progress callback may have requested the stop. A stop also wins
        // over a response that is ready but not yet delivered.
        if (job.stop.stop_requested()) {
            // Lets the worker notice the stop now. There is no worker if every request so far was
            // refused offline.
            if (worker_) worker_->Wake();
            if (callbacks.onCancelled) callbacks.onCancelled();
            return true;
        }
        if (!job.isDone) return false;
        Guarded([&] { callbacks.onDone(job.transfer.TakeResponse()); });
        return true;
    }

    std::list<Pending> pending_;
    /// Made for the first transfer, so that a game without a network runs no thread for it.
    std::unique_ptr<HttpWorker> worker_;
};

}  // namespace

void Http::Send(HttpRequest request, DoneCallback onDone, std::stop_token stop, ProgressCallback onProgress) {
    Runtime::Use<HttpSystem>().Send(std::move(request), std::move(stop),
                                    {std::move(onDone), std::move(onProgress), {}});
}

Task<HttpResponse> Http::SendAsync(HttpRequest request, std::stop_token stop, ProgressCallback onProgress) {
    const CompletionSource<HttpResponse> source;
    // Both callbacks hold a copy of the source, so the task can be completed after this function
    // has returned.
    Runtime::Use<HttpSystem>().Send(std::move(request), std::move(stop),
                                    {[source](HttpResponse response) { source.SetResult(std::move(response)); },
                                     std::move(onProgress), [source] { source.SetCancelled(); }});
    return source.GetTask();
}

HttpResponse Http::SendBlocking(HttpRequest request) {
    InitializeCurl();
    HttpTransfer transfer(std::move(request));
    // Without a handle nothing is performed, and the response is whatever the transfer holds by
    // then.
    if (CURL* handle = transfer.Prepare()) transfer.Finish(curl_easy_perform(handle));
    return transfer.TakeResponse();
}

std::optional<std::string> Http::AddressRefusal(const std::string& url) {
    InitializeCurl();
    // The qualifier reaches the function of the namespace; the bare name would call this method
    // again without end.
    return Engine::AddressRefusal(url);
}

void Http::SetSteppedPatience(std::chrono::milliseconds patience) {
    Runtime::Use<HttpSystem>().steppedPatience = patience;
}

}  // namespace Engine
