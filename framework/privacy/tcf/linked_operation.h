#pragma once

#include <stop_token>

#include "engine/async/main_thread.h"
#include "engine/async/task.h"
#include "framework/prelude.h"

namespace Harbex::TcfConsent {

/// One pending operation, which its owner's token or its caller's may cancel. Main thread only.
template <class T = void>
class LinkedOperation {
public:
    LinkedOperation(const std::stop_token& own, const std::stop_token& callers)
        : onOwn_(own, Cancel{this}), onCallers_(callers, Cancel{this}) {}

    std::stop_token Token() const { return linked_.get_token(); }
    bool IsCancelled() const { return linked_.stop_requested(); }
    const CompletionSource<T>& Outcome() const { return outcome_; }

private:
    struct Cancel {
        void operator()() const {
            operation->linked_.request_stop();
            // Posted, since the waiter that it resumes may destroy the operation.
            MainThread::Post([outcome = operation->outcome_] { outcome.SetCancelled(); });
        }
        LinkedOperation* operation;
    };

    std::stop_source linked_;
    CompletionSource<T> outcome_;
    std::stop_callback<Cancel> onOwn_;
    std::stop_callback<Cancel> onCallers_;
};

}  // namespace Harbex::TcfConsent
