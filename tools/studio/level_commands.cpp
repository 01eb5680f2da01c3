/*
 * Subcommands that show, convert and store the order of the levels. They share LoadSet, which
 * finds the level set to work on, and from it they reach the title setup, which describes the
 * rooms. Each creates a Runtime before loading assets. Most of the work happens in the assets' own
 * methods; the commands choose the input, print the result and turn logged problems into an exit
 * code.
 */
#include <fmt/core.h>

#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/scene/runtime.h"
#include "game/levels/data/mini_game_data.h"
#include "game/levels/order/level_setup.h"
#include "tools/aids/level_shower.h"
#include "tools/studio/command.h"
#include "tools/studio/command_support.h"

namespace Studio {
namespace {

using namespace Sanavel;

constexpr const char* kSetHelp = "A level set. By default the one that data/levels/setup puts in order";

// Without a path, the setup's target set wins and its pool set is the fallback. The result is a
// reference to the set itself, so changes made through it, as by level-text --read, are not made
// on a copy.
LevelSet& LoadSet(const std::string& path) {
    if (!path.empty()) return Assets::Load<LevelSet>(path);
    const auto& setup = Assets::Load<LevelSetup>("data/levels/setup");
    return setup.TargetSet() ? *setup.TargetSet() : *setup.PoolSet();
}

class LevelsCommand : public Command {
public:
    void Declare(CLI::App& options) override {
        auto* set = options.add_option("set", set_, kSetHelp);
        auto* titles = options.add_option("--titles", titles_, "A title setup, in place of the set's own");
        // The asset already names a set and titles, so giving either beside it is refused while
        // the command line is parsed.
        options.add_option("--overview", overview_, "A LevelShower asset, which names both")->excludes(set, titles);
    }

    int Run() override {
        const Runtime runtime;
        if (!overview_.empty()) return Print(Assets::Load<LevelShower>(overview_));
        LevelSet& set = LoadSet(set_);
        // Titles given on the command line replace those of the set for this display; the set is
        // not changed.
        LevelShower shower(set, titles_.empty() ? *set.GetTitleSetup() : Assets::Load<TitleSetup>(titles_));
        return Print(shower);
    }

private:
    static int Print(LevelShower& shower) {
        // Created here rather than in Run, so that messages from loading the assets do not count
        // towards the exit code.
        const ErrorWatch errors;
        shower.GenerateData();
        int number = 0;
        for (const auto& row : shower.Data()) {
            fmt::print("{} / {}\n", row.titleName, row.roomName.empty() ? "(a numbered room)" : row.roomName);
            // The number runs on across the rows: after a row of three levels the next one starts
            // at 4. A null level is shown as a dash and still takes a number.
            for (const auto* level : row.miniGames) fmt::print("{:5}  {}\n", ++number, level ? level->Name() : "-");
        }
        return errors.SawAny() ? 1 : 0;
    }

    std::string set_, titles_, overview_;
};

class LevelTextCommand : public Command {
public:
    void Declare(CLI::App& options) override {
        options.add_option("set", set_, kSetHelp);
        options.add_option("--read", text_, "Instead, lists the levels of the set that this text names");
    }

    int Run() override {
        const Runtime runtime;
        // Stricter than the levels command: warnings count too, and the watch begins before the
        // set is loaded.
        const ErrorWatch problems(LogLevel::Warning);
        LevelSet& set = LoadSet(set_);
        // Whether the text was given picks the direction. Reading replaces the levels of the
        // loaded set in memory, and nothing is written to a file.
        if (text_) {
            set.SetJson(*text_);
            set.DeserializeLevelSet();
            // Stops before the list is printed, so that output on stdout comes from a text that
            // was read without warnings.
            if (problems.SawAny()) return 1;
            for (const MiniGameData* level : set.MiniGames()) fmt::print("{}\n", level->Path());
        } else {
            fmt::print("{}\n", set.SerializeLevelSet());
        }
        return problems.SawAny() ? 1 : 0;
    }

private:
    std::string set_;
    std::optional<std::string> text_;
};

class TitleCountCommand : public Command {
public:
    void Declare(CLI::App& options) override {
        options.add_option("titles", titles_, "A title setup. By default that of the levels in play");
    }

    int Run() override {
        const Runtime runtime;
        // The number printed below stands alone on its line, so a script can take it as it is.
        const TitleSetup& setup = titles_.empty() ? *LoadSet("").GetTitleSetup() : Assets::Load<TitleSetup>(titles_);
        fmt::print("{}\n", setup.CalculateMiniGameCount());
        return 0;
    }

private:
    std::string titles_;
};

/// The game plays the order that its settings name, so that the remote configuration can replace it.
class OrderCommand : public Command {
public:
    void Declare(CLI::App& /*options*/) override {}

    int Run() override {
        const Runtime runtime;
        LevelSet& set = LoadSet("");
        // Runs before the title setup's JSON is fetched for the settings below; keep this order.
        set.GetTitleSetup()->SerializeTitleSetup();

        const std::filesystem::path file = Assets::Locate("YelnFrameworkSettings.json");
        // The whole file is read and two keys are replaced, so that the other settings survive the
        // rewrite.
        Json settings = ReadJsonFile(file);
        settings["activeGameSetup"] = set.SerializeLevelSet();
        settings["activeTitleSetup"] = set.GetTitleSetup()->GetJson(false);
        // A failed write throws, and main turns that into a printed error and exit code 1.
        if (!WriteFile(file, DumpJson(settings, 2) + "\n")) throw std::runtime_error("Cannot write " + file.string());

        // Shows the number of levels beside the room for them. A difference is not treated as an
        // error.
        fmt::print("{} levels, in rooms for {}\n", set.MiniGames().size(),
                   set.GetTitleSetup()->CalculateMiniGameCount());
        return 0;
    }
};

const CommandRegistration<LevelsCommand> kLevels(
    "levels", "Shows which room gets which level, and what is left without a level or a room");
const CommandRegistration<LevelTextCommand> kLevelText(
    "level-text", "Prints a level set as the text of the remote key activeGameSetup, or reads such a text");
const CommandRegistration<TitleCountCommand> kTitleCount("title-count",
                                                         "Prints how many levels the titles have room for");
const CommandRegistration<OrderCommand> kOrder(
    "order", "Writes the authored level order and title layout into the framework's settings");

}  // namespace
}  // namespace Studio
