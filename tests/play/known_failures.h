#pragma once

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

namespace App {

/// Levels, by name, that the playtest does not win yet with a hand that plays as a mouse does, at some size or frame
/// rate. A run through the whole order stops at the first of them, so the tests that make one pass it when that is
/// where it stopped. A level comes off this list when its cases are off `kKnownFailures` (framing_test.cpp).
// clang-format off
inline const std::set<std::string, std::less<>> kLevelsThatFail{
};
// clang-format on

/// Passes a run that was won, and one whose first lost level is on `kLevelsThatFail`, which sets `stopped`.
inline testing::AssertionResult WonOrStoppedAtAKnownFailure(bool isWon, const std::string& report,
                                                            bool* stopped = nullptr) {
    if (stopped) *stopped = false;
    if (isWon) return testing::AssertionSuccess();
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(R"("won":false)") == line.npos) continue;
        const std::string key = R"("name":")";
        const auto start = line.find(key);
        if (start == line.npos) break;
        const auto end = line.find('"', start + key.size());
        const std::string name = line.substr(start + key.size(), end - start - key.size());
        if (!kLevelsThatFail.contains(name)) break;
        if (stopped) *stopped = true;
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << report;
}

}  // namespace App
