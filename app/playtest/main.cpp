/*
 * Reads the command line into one set of options, plays each requested level in turn with them,
 * and reports the outcome as the exit status. Parsing fills the options directly or through small
 * callbacks, so it must finish before the first run. A level that is not won and an exception both
 * give 1, but only the exception stops the remaining levels.
 */
#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <iostream>

#include "app/command_line.h"
#include "app/playtest/playtest.h"
#include "engine/host/window.h"

namespace {

/// A phone's largest screen, and some more: each picture of 8192x8192 would take a quarter of a gigabyte.
constexpr glm::ivec2 kLargestScreen{2160, 3840};

}  // namespace

int main(int argc, char** argv) {
    App::PlaytestOptions options;
    std::vector<std::string> levels;
    const auto readSize = [&](const std::string& text) {
        // The size is held between the window's smallest and `kLargestScreen`.
        options.size = App::ReadSizeOption(text, Engine::Window::kSmallest, kLargestScreen);
    };
    // Makes a callback that keeps a reference to the field it fills, so `options` has to outlive
    // the parsing.
    const auto seconds = [](Engine::Seconds& into) { return [&into](float value) { into = Engine::Seconds(value); }; };

    CLI::App commandLine("Plays the real game by touch, and fails unless every level is won.", "sanavel-playtest");
    auto* level = commandLine.add_option("--level", levels, "Levels by number, from 1, or by the name of their asset");
    // Nothing reads this flag's value: it matches what happens without `--level`, and serves to
    // refuse the two together.
    commandLine.add_flag("--all")
        ->description("Every level of the order in one sitting (the default)")
        ->excludes(level);
    commandLine.add_option("--seed", options.seed, "For the game's random draws");
    commandLine.add_option("--fps", options.player.fps, "Frames a second")->check(CLI::Range(5, 240));
    commandLine.add_option_function<std::string>("--size", readSize, "The screen's size, as WxH");
    commandLine.add_flag("--golden", options.golden, "With every tool in gold");
    commandLine.add_flag("--framing", options.framing,
                         "Also fails, with a JSON line each, where a step's tool starts or goes out of the play area, "
                         "or its hint is away from the tool and the ailments");
    auto* shots = commandLine.add_option("--shots", options.player.shots, "A folder for pictures of each step");
    // Refused without `--shots`, which names the folder the pictures go to.
    commandLine.add_option_function<float>("--film", seconds(options.player.film), "Seconds between more pictures")
        ->needs(shots);
    commandLine.add_option_function<float>("--monkey", seconds(options.monkey), "Seconds of random touches instead")
        ->check(App::kPositiveSeconds);
    commandLine.add_flag("--dev", options.dev, "As a development build, which prints the whole log");
    // The macro returns from `main` by itself on a bad option or for `--help`, so nothing below
    // runs then.
    CLI11_PARSE(commandLine, argc, argv);

    if (options.dev) Engine::Log::SetPrinted(Engine::LogLevel::Info);
    // One entry, so that the loop below runs once when no level was named.
    if (levels.empty()) levels.emplace_back();
    try {
        bool passed = true;
        for (const std::string& name : levels) {
            options.level = name;
            // `&=` still makes the call after a failure, so later levels are played, and one
            // failure is enough to keep the result false.
            passed &= App::RunPlaytest(options, std::cout);
        }
        return passed ? 0 : 1;
    } catch (const std::exception& error) {
        fmt::print(stderr, "sanavel-playtest: {}\n", error.what());
        return 1;
    }
}
