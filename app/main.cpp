#include <fmt/core.h>

#include <CLI/CLI.hpp>

#include "app/application.h"
#include "engine/base/log.h"
#include "engine/host/device.h"
#include "engine/host/screen.h"

int main(int argc, char** argv) {
    App::Options options;
    const auto readSize = [&](const std::string& text) {
        options.size = Engine::Screen::ParseSize(text);
        if (!options.size) throw CLI::ValidationError("--size", "expected a size such as 540x960");
    };

    CLI::App commandLine("Treat patients, earn gems and furnish your clinic.", "sanavel");
    commandLine.set_version_flag("--version", SANAVEL_VERSION);
    commandLine.add_option("--data-dir", options.dataDir, "Where the game is saved ($XDG_DATA_HOME/sanavel)");
    auto* backend = commandLine.add_option("--backend", options.backendUrl,
                                           "A backend's URL, in place of the embedded one; its credentials are read "
                                           "from SANAVEL_CLIENT_ID and SANAVEL_CLIENT_SECRET");
    commandLine.add_flag("--offline", options.offline, "Play as if there were no network")->excludes(backend);
    commandLine.add_option_function<std::string>("--size", readSize, "The window's size, as WxH");
    commandLine.add_flag("--dev", options.dev, "Switch on the keyboard, the debug console and the full log");
    commandLine.add_option("link", options.link, "A link to start the game with");
    CLI11_PARSE(commandLine, argc, argv);

    if (options.dev) Engine::Log::SetPrinted(Engine::LogLevel::Info);
    try {
        App::Application application(options);
        application.Start();
        application.Run();
        return Engine::Device::ExitCode();
    } catch (const std::exception& error) {
        fmt::print(stderr, "sanavel: {}\n", error.what());
        return 1;
    }
}
