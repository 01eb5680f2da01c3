/*
 * Builds headless game sessions on a temporary data folder and turns their play into pass or fail.
 * RunPlaytest makes one sitting, or two when framing is judged, and RunOnce prepares the save and
 * content before the application starts. With neither a monkey nor a level asked for, it plays
 * through the order; if there is a lobby, a second application then opens the same folder to check
 * that the possessions survived.
 */
#include "app/playtest/playtest.h"

#include "app/application.h"
#include "app/playtest/clinic_visitor.h"
#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/base/strings.h"
#include "engine/scene/scene.h"
#include "game/core/save/save_service.h"
#include "game/levels/data/mini_game_data.h"
#include "game/levels/order/level_order.h"
#include "game/levels/order/level_service.h"
#include "game/levels/tools/tool_service.h"

namespace App {
namespace {

const std::string kLevelFolder = "data/levels/";
const std::string kPool = kLevelFolder + "pool";
const std::string kTools = "data/tools/all";
const std::string kSettings = "YelnFrameworkSettings";
/// Fixed, since some tools reseed from the clock.
constexpr std::chrono::sys_days kStartDate = std::chrono::year(2026) / 1 / 5;

void PrepareSave(const PlaytestOptions& options) {
    SaveService save;
    // A level given as "7" is stored as 6, since the save counts from 0. Text that is no number
    // names an asset, and an empty one leaves the order as it is.
    if (const auto number = ParseNumber<int>(options.level)) {
        if (*number < 1) throw std::invalid_argument("Levels are counted from 1.");
        save.Set(LevelService::kLevelNumberKey, *number - 1);
    } else if (!options.level.empty()) {
        PrepareLevelSet(options.level);
    }
    if (!options.golden) return;
    for (const ToolData* tool : Assets::Load<ToolDataHolder>(kTools).Tools()) {
        save.Set(tool->GoldenUnlockSaveName(), true);
    }
}

/// Of a game that is in a level.
const LevelService& Levels() {
    return Scenes::FindFirst<ToolService>()->GetNode().GetContainer().Resolve<LevelService>();
}

bool HasLobby() {
    return !Assets::Document(kSettings)->value("skipMetaScene", false);
}

/// Plays the order and one level beyond it, with a visit to the lobby after each unless that is skipped.
bool PlayAll(Player& player) {
    ClinicVisitor visitor(player);
    const auto visit = [&] { return !HasLobby() || visitor.Visit(); };
    // Levels() below needs a game that is in a level, hence the Advance.
    if (!visit() || !player.Advance()) return false;
    const int count = LevelOrder(Levels().Titles(), {}).Count();
    // With an order of 3 this runs from 0 to 3, four levels in all.
    for (int level = 0; level <= count; ++level) {
        if (!player.PlayLevel() || !visit()) return false;
    }
    return true;
}

}  // namespace

void Redefine(const std::string& path, const Json& changes) {
    Json document = *Assets::Document(path);
    // Merges top-level members only: a nested value is replaced whole.
    document.update(changes);
    Assets::Define(path, DumpJson(document));
}

void PrepareLevelSet(const std::string& name) {
    const std::string path = Assets::HasDocument(name) ? name : kLevelFolder + name;
    const Json level{{"id", Assets::Load<MiniGameData>(path).Guid()}};
    const Json levelSet{{"id", "playtest"}, {"miniGames", Json::array({level})}};
    Redefine(kPool, {{"miniGames", Json::array({path})}});
    // The setting holds its JSON as a string, hence the dump within the dump. The id in it comes
    // from the same asset that the pool now lists.
    Redefine(kSettings, {{"activeGameSetup", DumpJson(levelSet)}});
}

Options PlaytestStart(const std::filesystem::path& dataDir) {
    Options start;
    start.dataDir = dataDir;
    start.headless = true;
    start.steppedClock = kStartDate;
    start.seed = PlaytestOptions().seed;
    return start;
}

namespace {

/// One sitting: it fails on a framing fault as well as on a level that is not won.
bool RunOnce(const PlaytestOptions& options, std::ostream& report) {
    // Outlives both applications, so the second finds the save that the first left.
    const TemporaryFolder dataDir;
    Options start = PlaytestStart(dataDir.Path());
    start.size = options.size;
    start.dev = options.dev;
    start.seed = options.seed;

    std::optional<std::string> before;
    {
        Application application(start);
        PrepareSave(options);
        Player player(application, options.player, report);
        application.Start();

        if (options.monkey > 0s) return player.PlayLikeAMonkey(options.monkey, options.seed);
        if (!options.level.empty()) return player.PlayLevel() && player.Faults() == 0;
        if (!PlayAll(player) || player.Faults() > 0) return false;
        // Without a lobby the restart is left out, and the way on from the last win is the final
        // check.
        if (!HasLobby()) return player.Advance();
        before = ClinicVisitor(player).Possessions();
    }

    // The first application is gone by now. PrepareSave is not repeated, so this one starts from
    // what the folder holds.
    Application application(start);
    Player player(application, options.player, report);
    application.Start();
    const auto after = ClinicVisitor(player).Possessions();
    return before && after && player.RunErrand("restart", [&] {
        if (before != after)
            throw std::runtime_error(fmt::format("Before the restart: {}. After: {}.", *before, *after));
    });
}

}  // namespace

bool RunPlaytest(const PlaytestOptions& options, std::ostream& report) {
    if (!options.framing) return RunOnce(options, report);
    bool passed = true;
    for (const bool hold : {false, true}) {
        PlaytestOptions framed = options;
        framed.player.framing = true;
        framed.player.holdThroughSteps = hold;
        // `&=` has no short circuit: the second run takes place even if the first has failed.
        passed &= RunOnce(framed, report);
    }
    return passed;
}

}  // namespace App
