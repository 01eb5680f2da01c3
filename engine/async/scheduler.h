#pragma once

#include <array>
#include <stop_token>

#include "engine/async/task.h"

namespace Engine {

/// Polls the waits of waits.h from the frame loop.
class Scheduler {
public:
    enum class Moment { Frame, FixedStep, EndOfFrame };

    Task<> Add(Moment moment, std::function<bool()> isReady, std::stop_token stop);
    void Poll(Moment moment);

    /// The clocks in full precision, so that delays stay exact in a long run.
    static double Now();
    static double UnscaledNow();

private:
    struct Wait {
        std::weak_ptr<TaskState> state;
        std::function<bool()> isReady;
        std::stop_token stop;
        std::int64_t firstFrame;
    };

    static bool TryFinish(const Wait& wait);

    std::array<std::vector<Wait>, 3> waits_;
};

}  // namespace Engine
