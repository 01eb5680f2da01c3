/*
 * Turns the command line into Options, runs the game with them and reports a failure on stderr
 * with exit code 1. The checks of the backend and the size run while the line is parsed, so a bad
 * value ends the program before an Application exists or touches the data folder.
 */
#include <fmt/ranges.h>

#include <CLI/CLI.hpp>

#include "app/application.h"
#include "app/command_line.h"
#include "engine/base/log.h"
#include "engine/host/device.h"
#include "engine/host/window.h"
#include "engine/net/http.h"

namespace {

/// Without a display the window will not open anyway; this only keeps the number sane.
constexpr glm::ivec2 kLargestWithoutDisplay{4320, 7680};

}  // namespace

int main(int argc, char** argv) {
    App::Options options;
    // Empty when the game can reach the backend there, else why it cannot.
    const auto checkBackend = [&](const std::string& url) -> std::string {
        if (const auto refusal = Engine::Http::AddressRefusal(url)) {
            return fmt::format("{} (give one such as https://backend.example.com)", *refusal);
        }
        std::vector<const char*> missing;
        // Both were filled from the environment when `options` was made, so they can be tested
        // during parsing. With only the secret unset, the message names that variable and says
        // "is"; with both, it joins them and says "are".
        if (options.clientId.empty()) missing.push_back(App::kClientIdVariable);
        if (options.clientSecret.empty()) missing.push_back(App::kClientSecretVariable);
        if (missing.empty()) return "";
        return fmt::format("the game's credentials there are read from {}, which {} not set",
                           fmt::join(missing, " and "), missing.size() == 1 ? "is" : "are");
    };
    const auto readSize = [&](const std::string& text) {
        // A window larger than the display would only be cut off, and costs memory and time for nothing.
        const auto largest = Engine::Window::LargestOnDesktop();
        options.size = App::ReadSizeOption(text, Engine::Window::kSmallest, largest.value_or(kLargestWithoutDisplay),
                                           largest ? ", which the display shows whole" : "");
    };

    CLI::App commandLine("Treat patients, earn gems and furnish your clinic.", "sanavel");
    commandLine.set_version_flag("--version", SANAVEL_VERSION);
    commandLine.add_option("--data-dir", options.dataDir, "Where the game is saved ($XDG_DATA_HOME/sanavel)");
    auto* backend = commandLine
                        .add_option("--backend", options.backendUrl,
                                    "A backend's URL, in place of the embedded one; its credentials are read "
                                    "from SANAVEL_CLIENT_ID and SANAVEL_CLIENT_SECRET")
                        ->check(checkBackend);
    // Giving both --offline and --backend is a parse error.
    commandLine.add_flag("--offline", options.offline, "Play as if there were no network")->excludes(backend);
    commandLine.add_option_function<std::string>("--size", readSize, "The window's size, as WxH");
    commandLine.add_flag("--dev", options.dev, "Switch on the keyboard, the debug console and the full log");
    commandLine.add_option("link", options.link, "A link to start the game with");
    // The macro returns from main by itself on a parse error, and also after --help or --version.
    CLI11_PARSE(commandLine, argc, argv);

    // Set before the application is made, so that messages from its set-up are printed too.
    if (options.dev) Engine::Log::SetPrinted(Engine::LogLevel::Info);
    try {
        App::Application application(options);
        application.Start();
        application.Run();
        // The exit code is read while the application still exists; its destructor runs after
        // that.
        return Engine::Device::ExitCode();
    } catch (const std::exception& error) {
        fmt::print(stderr, "sanavel: {}\n", error.what());
        return 1;
    }
}
