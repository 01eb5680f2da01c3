#pragma once

#include <functional>
#include <stop_token>
#include <vector>

#include "engine/base/time.h"
#include "framework/prelude.h"

namespace Harbex {

/// The one way by which the client calls back.
class EventQueue {
public:
    /// `delay` is real time. The event is dropped if `validity` fires before it runs.
    void Post(std::function<void()> action, Seconds delay = {}, std::stop_token validity = {});
    /// Runs the events that are due, in posting order. Those that they post wait for the next call.
    void Process();

private:
    struct Entry {
        std::function<void()> action;
        double due;
        std::stop_token validity;
    };

    std::vector<Entry> entries_;
};

}  // namespace Harbex
