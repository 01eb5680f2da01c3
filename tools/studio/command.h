#pragma once

#include <CLI/CLI.hpp>
#include <memory>
#include <string>
#include <vector>

namespace Studio {

/// One subcommand of `sanavel-studio`. Each lives in its own file, which ends with a `CommandRegistration`.
class Command {
public:
    virtual ~Command() = default;

    /// Binds the command line's options to members.
    virtual void Declare(CLI::App& options) = 0;
    /// Returns the exit code. An exception is printed as an error and gives exit code 1.
    virtual int Run() = 0;
};

struct CommandEntry {
    std::string name;
    std::string summary;
    std::unique_ptr<Command> command;
};

inline std::vector<CommandEntry>& Commands() {
    static std::vector<CommandEntry> commands;
    return commands;
}

/// `const CommandRegistration<BakeCommand> kRegistration("bake", "Bakes ...");` at namespace scope adds a command.
template <class T>
struct CommandRegistration {
    CommandRegistration(std::string name, std::string summary) {
        Commands().push_back({std::move(name), std::move(summary), std::make_unique<T>()});
    }
};

}  // namespace Studio
