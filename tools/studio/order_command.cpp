/*
 * Stores the authored level order and title layout in the settings file, by reading it, replacing
 * two keys and writing it back.
 */
#include <fmt/core.h>

#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/scene/runtime.h"
#include "game/levels/order/level_setup.h"
#include "tools/studio/command.h"

namespace Studio {
namespace {

using namespace Sanavel;

/// The game plays the order that its settings name, so that the remote configuration can replace it.
class OrderCommand : public Command {
public:
    void Declare(CLI::App& /*options*/) override {}

    int Run() override {
        const Runtime runtime;
        const auto& setup = Assets::Load<LevelSetup>("data/levels/setup");
        // The pool set is used when the setup names no target set.
        LevelSet& set = setup.TargetSet() ? *setup.TargetSet() : *setup.PoolSet();
        // Comes before GetJson is called on the same title setup below; keep this order.
        set.GetTitleSetup()->SerializeTitleSetup();

        const std::filesystem::path file = Assets::Locate("YelnFrameworkSettings.json");
        // Starting from the existing file keeps the settings that are not assigned here.
        Json settings = ReadJsonFile(file);
        settings["activeGameSetup"] = set.SerializeLevelSet();
        settings["activeTitleSetup"] = set.GetTitleSetup()->GetJson(false);
        // Throwing leads to exit code 1, and the summary below is not printed.
        if (!WriteFile(file, DumpJson(settings, 2) + "\n")) throw std::runtime_error("Cannot write " + file.string());

        fmt::print("{} levels, in rooms for {}\n", set.MiniGames().size(), set.GetTitleSetup()->CalculateMiniGameCount());
        return 0;
    }
};

const CommandRegistration<OrderCommand> kRegistration(
    "order", "Writes the authored level order and title layout into the framework's settings");

}  // namespace
}  // namespace Studio
