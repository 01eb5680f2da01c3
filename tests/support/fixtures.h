#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/scene/runtime.h"

namespace Testing {

/// A test with a bare runtime on a stepped clock. It fails if an error is logged that it did not take.
class RuntimeTest : public ::testing::Test {
protected:
    ~RuntimeTest() override { EXPECT_THAT(errors_, ::testing::IsEmpty()); }

    /// The errors logged since the last call.
    std::vector<std::string> TakeErrors() { return std::exchange(errors_, {}); }
    /// Steps until `condition` holds. False if it does not within `limit` of game time.
    template <class Condition>
    bool StepUntil(Condition condition, Engine::Seconds limit = Engine::Seconds(30)) {
        const float end = Engine::Time::UnscaledNow() + limit.count();
        while (!condition() && Engine::Time::UnscaledNow() < end) runtime.Step();
        return condition();
    }

private:
    std::vector<std::string> errors_;
    Engine::Log::Listener listener_{[this](Engine::LogLevel level, std::string_view line) {
        if (level == Engine::LogLevel::Error) errors_.emplace_back(line);
    }};

protected:
    Engine::Runtime runtime;
};

}  // namespace Testing
