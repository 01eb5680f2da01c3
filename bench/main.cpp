/*
 * Runs the chosen benchmarks one after another, each in a child process, and prints their figures
 * as a table or as JSON lines. The program has two roles: with `--result` it is a child, which
 * measures the first name and writes the rows to that file; without it, it is the parent, which
 * starts the children, reads their files back and prints them. A benchmark that cannot be run ends
 * the program with 1, while a missed target does not.
 */
#include <fmt/core.h>

#include <CLI/CLI.hpp>

#include "bench/benchmarks.h"
#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/host/process.h"

namespace {

using namespace App;
using Engine::Json;

// The command line accepts just these names. The map sorts them, so the default list in `main`
// sets the running order, and a new benchmark has to be added there too.
const std::map<std::string, Figures (*)(const BenchOptions&)> kBenchmarks{{"start", MeasureStart},
                                                                          {"logic", MeasureLogic},
                                                                          {"frames", MeasureFrames},
                                                                          {"growth", MeasureGrowth},
                                                                          {"ooze", MeasureOoze}};

void MeasureHere(const std::string& name, const BenchOptions& options, const std::filesystem::path& resultFile) {
    Json rows = Json::array();
    for (const Figure& figure : kBenchmarks.at(name)(options)) {
        // Only the reported value is rounded; the target is compared with the exact one. So 16.704
        // is reported as 16.7 and still misses a target of 16.7.
        Json row{{"figure", figure.name}, {"value", std::round(figure.value * 100) / 100}, {"unit", figure.unit}};
        if (figure.limit) row.update({{"target", *figure.limit}, {"met", figure.value <= *figure.limit}});
        rows.push_back(row);
    }
    if (!Engine::WriteFile(resultFile, Engine::DumpJson(rows))) throw std::runtime_error("Cannot write the result.");
}

/// So that no benchmark inherits another's memory or warm caches.
Json MeasureInNewProcess(const std::string& name, const BenchOptions& options) {
    // Deleted with its content at the end of the function, by which time the result has been read.
    const Engine::TemporaryFolder folder;
    const std::filesystem::path resultFile = folder.Path() / "result.json";
    if (!Engine::RunProgram({Engine::ProgramFolder() / "sanavel-bench", name, "--result", resultFile, "--last-level",
                             std::to_string(options.lastLevel), "--launched", std::to_string(WallMilliseconds())})) {
        throw std::runtime_error(fmt::format("\"{}\" could not be measured.", name));
    }
    return Engine::ReadJsonFile(resultFile);
}

void PrintTableRow(const Json& row) {
    // Gives an empty cell for a missing key, as with a figure that has no target. The format drops
    // trailing zeros, so 3.0 in seconds becomes "3 s", and it turns to exponents from a million
    // on.
    const auto amount = [&](const char* key) {
        const std::string unit = row["unit"];
        return row.contains(key) ? fmt::format("{:g}{}{}", row[key].get<double>(), unit.empty() ? "" : " ", unit) : "";
    };
    // A row without a target has no "met" and counts as met, which leaves the last cell empty.
    fmt::print("| {} | {} | {} | {} |\n", row["figure"].get<std::string>(), amount("value"), amount("target"),
               row.value("met", true) ? "" : "missed");
}

}  // namespace

int main(int argc, char** argv) {
    BenchOptions options;
    std::vector<std::string> names{"start", "logic", "frames", "growth", "ooze"};
    std::filesystem::path resultFile;
    bool asJson = false;

    CLI::App commandLine("Measures the game on its shipped content. A missed target is no error.", "sanavel-bench");
    commandLine.add_option("benchmarks", names, "Which to run; all by default")->check(CLI::IsMember(kBenchmarks));
    commandLine.add_flag("--json", asJson, "One JSON line for each figure, in place of the table");
    commandLine.add_option("--last-level", options.lastLevel, "How far \"growth\" plays")->capture_default_str();
    // For its own child processes.
    commandLine.add_option("--result", resultFile)->group("");
    commandLine.add_option("--launched", options.launchTime)->group("");
    CLI11_PARSE(commandLine, argc, argv);

    try {
        if (!resultFile.empty()) {
            MeasureHere(names.front(), options, resultFile);
            return 0;
        }
        if (!asJson) fmt::print("| figure | measured | at most | |\n|---|---|---|---|\n");
        for (const std::string& name : names) {
            for (const Json& row : MeasureInNewProcess(name, options)) {
                asJson ? fmt::print("{}\n", Engine::DumpJson(row)) : PrintTableRow(row);
            }
            // Shows the rows of a finished benchmark at once, even through a pipe, while the next
            // one runs.
            std::fflush(stdout);
        }
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "sanavel-bench: {}\n", error.what());
        return 1;
    }
}
