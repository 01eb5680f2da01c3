/*
 * Runs the transfers on one thread through a libcurl multi handle. Start queues a job under the
 * mutex and wakes the thread; Run prepares the queued jobs, lets libcurl advance them all and
 * marks the ended ones done, which releases a caller in WaitFor. The map of running transfers
 * belongs to Run alone and needs no lock.
 */
#include "engine/net/http_worker.h"

#include <map>
#include <utility>

namespace Engine {
namespace {

constexpr int kLongestSleepMilliseconds = 1000;
/// Further transfers to the same host queue up.
constexpr long kConnectionsPerHost = 6;

}  // namespace

HttpWorker::HttpWorker() {
    InitializeCurl();
    multi_.reset(curl_multi_init());
    curl_multi_setopt(multi_.get(), CURLMOPT_MAX_HOST_CONNECTIONS, kConnectionsPerHost);
    // Started last, since Run uses the multi handle at once.
    thread_ = std::jthread([this](const std::stop_token& stop) { Run(stop); });
}

HttpWorker::~HttpWorker() {
    thread_.request_stop();
    // Cuts the poll short. As the last member, thread_ is destroyed and joined first, while the
    // handle and mutex still exist.
    Wake();
}

void HttpWorker::Start(std::shared_ptr<Job> job) {
    {
        const std::scoped_lock lock(mutex_);
        incoming_.push_back(std::move(job));
    }
    Wake();
}

void HttpWorker::Wake() {
    curl_multi_wakeup(multi_.get());
}

void HttpWorker::WaitFor(const Job& job, std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    jobDone_.wait_until(lock, deadline, [&job] { return job.isDone.load(); });
}

void HttpWorker::MarkDone(Job& job) {
    // Setting the flag under the mutex keeps a waiter from missing the notification between its
    // check and its sleep.
    const std::scoped_lock lock(mutex_);
    job.isDone = true;
    jobDone_.notify_all();
}

void HttpWorker::Run(const std::stop_token& stop) {
    std::map<CURL*, std::shared_ptr<Job>> running;
    const auto finish = [&](CURL* handle, CURLcode result) {
        curl_multi_remove_handle(multi_.get(), handle);
        const std::shared_ptr<Job> job = running.extract(handle).mapped();
        job->transfer.Finish(result);
        MarkDone(*job);
    };
    const auto takeIncoming = [this] {
        const std::scoped_lock lock(mutex_);
        return std::exchange(incoming_, {});
    };

    while (!stop.stop_requested()) {
        // First, so that a cancelled download has let go of its file before a new one opens it.
        for (auto each = running.begin(); each != running.end();) {
            // Steps on before `finish` erases the entry, which would invalidate the iterator.
            const auto& [handle, job] = *each++;
            if (job->stop.stop_requested()) finish(handle, CURLE_ABORTED_BY_CALLBACK);
        }
        for (const std::shared_ptr<Job>& job : takeIncoming()) {
            if (CURL* handle = job->stop.stop_requested() ? nullptr : job->transfer.Prepare()) {
                running.emplace(handle, job);
                curl_multi_add_handle(multi_.get(), handle);
            } else {
                MarkDone(*job);
            }
        }
        int count = 0;
        curl_multi_perform(multi_.get(), &count);
        while (const CURLMsg* message = curl_multi_info_read(multi_.get(), &count)) {
            finish(message->easy_handle, message->data.result);
        }
        // Sleeps until there is network activity, a Wake or the time limit. A Wake that came just
        // before still ends it.
        curl_multi_poll(multi_.get(), nullptr, 0, kLongestSleepMilliseconds, nullptr);
    }
    while (!running.empty()) finish(running.begin()->first, CURLE_ABORTED_BY_CALLBACK);
}

}  // namespace Engine
