#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "engine/net/http_transfer.h"

namespace Engine {

/// The thread that runs all transfers side by side. Private to the HTTP layer.
class HttpWorker {
public:
    struct Job {
        Job(HttpRequest request, std::stop_token stop) : transfer(std::move(request)), stop(std::move(stop)) {}

        /// The worker's alone until `isDone`.
        HttpTransfer transfer;
        std::stop_token stop;
        std::atomic<bool> isDone = false;
    };

    HttpWorker();
    /// Breaks off whatever is still running.
    ~HttpWorker();

    void Start(std::shared_ptr<Job> job);
    /// Has the worker look at the stop tokens now.
    void Wake();
    void WaitFor(const Job& job, std::chrono::steady_clock::time_point deadline);

private:
    void Run(const std::stop_token& stop);
    void MarkDone(Job& job);

    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi_{nullptr, curl_multi_cleanup};
    std::mutex mutex_;
    std::condition_variable jobDone_;
    std::vector<std::shared_ptr<Job>> incoming_;
    std::jthread thread_;
};

}  // namespace Engine
