/*
 * Fills a capped log over ten runs, reopening it for each, and checks its size after every append
 * and its records at the end.
 */
#include "standins/analytics/json_lines_file.h"

#include <gtest/gtest.h>

#include "engine/base/files.h"
#include "engine/base/json.h"

namespace StandIns {
namespace {

TEST(JsonLinesFileTest, StaysUnderItsCapAcrossRunsAndKeepsTheNewestWholeLines) {
    constexpr std::size_t kCap = 200;
    const Engine::TemporaryFolder folder;
    const auto path = folder.Path() / "sinks" / "events.jsonl";
    for (int run = 0; run < 10; ++run) {
        JsonLinesFile file(path, kCap);
        for (int i = 0; i < 10; ++i) {
            file.Append({{"number", run * 10 + i}});
            ASSERT_LE(std::filesystem::file_size(path), kCap);
        }
    }
    const auto records = JsonLinesFile(path).Read();
    ASSERT_GE(records.size(), 6u);
    EXPECT_EQ(std::ranges::count(Engine::ReadFile(path).value(), '\n'), std::ssize(records));
    // The numbers run from 0 to 99, so n records without a gap begin at 100 - n: six would begin
    // at 94.
    EXPECT_EQ(records.front().at("number"), 100 - records.size());
    EXPECT_EQ(records.back().at("number"), 99);
}

}  // namespace
}  // namespace StandIns
