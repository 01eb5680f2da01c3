/*
 * Parses the command line and runs the one chosen subcommand, from a list that static
 * registrations filled before main began.
 */
#include <fmt/core.h>

#include <algorithm>
#include <exception>

#include "tools/studio/command.h"

int main(int argc, char** argv) {
    CLI::App options("Checks, bakes and shows the game's content.", "sanavel-studio");
    options.require_subcommand(1);
    auto& commands = Studio::Commands();
    // Sorted because static objects in different source files have no fixed order of construction.
    std::ranges::sort(commands, {}, &Studio::CommandEntry::name);
    for (auto& entry : commands) entry.command->Declare(*options.add_subcommand(entry.name, entry.summary));
    // Returns from main on a parse error or a request for help.
    CLI11_PARSE(options, argc, argv);

    // Exactly one subcommand is required, so the search finds an entry.
    const auto chosen =
        std::ranges::find_if(commands, [&](const auto& entry) { return options.got_subcommand(entry.name); });
    try {
        return chosen->command->Run();
    } catch (const std::exception& error) {
        fmt::print(stderr, "error: {}\n", error.what());
        return 1;
    }
}
