/*
 * Lets the playtest's player drive the game for the benchmarks. Each frame that the player asks
 * for arrives in `RunFrame`, which steps the application, times that step and then notes whether a
 * level is loading. A watcher, once set, is handed the frame as a function and has to call it, or
 * the game stands still. When the player fails, the report becomes an exception.
 */
#include "bench/session.h"

#include "app/playtest/way_through.h"
#include "bench/figure.h"
#include "engine/scene/scene.h"
#include "game/levels/order/level_order.h"
#include "game/levels/order/level_service.h"
#include "game/levels/tools/tool_service.h"

namespace App {
namespace {

// The adjustment comes last, so it can override what the playtest sets.
Options StartOptions(const std::filesystem::path& dataDir, const std::function<void(Options&)>& adjust) {
    Options options = PlaytestStart(dataDir);
    if (adjust) adjust(options);
    return options;
}

/// Each patient has a clinic scene of their own.
Scene* FindClinic() {
    const auto scenes = Scenes::Loaded();
    const auto found = std::ranges::find_if(scenes, [](Scene* scene) { return scene->Name().starts_with("Clinic"); });
    return found == scenes.end() ? nullptr : *found;
}

}  // namespace

// The folder and the report are declared before the application and the player, which use them;
// members are built in the order of their declaration.
Session::Session(const std::function<void(Options&)>& adjust)
    : application_(StartOptions(dataDir_.Path(), adjust)),
      player_(application_, {.runFrame = std::bind_front(&Session::RunFrame, this)}, report_) {}

void Session::RunFrame(Seconds elapsed) {
    const auto frame = [&] {
        const double start = WallMilliseconds();
        // On a real clock the player's figure gives way to the time since the last frame began, so
        // a sleep in the watcher counts as game time too.
        if (!Time::IsStepped()) elapsed = Seconds((start - std::exchange(lastFrameStart_, start)) / 1000);
        application_.Step(elapsed);
        const double taken = WallMilliseconds() - start;

        // Another clinic begins a load, and one that has gone ends it; otherwise the first tool
        // does, below.
        if (Scene* clinic = FindClinic(); clinic != clinic_.Get()) {
            clinic_ = clinic;
            isLoadingLevel_ = clinic != nullptr;
        }
        if (Tool()) isLoadingLevel_ = false;
        return taken;
    };
    if (watcher_) return watcher_(frame);
    frame();
}

void Session::Check(bool hasSucceeded) const {
    if (hasSucceeded) return;
    const std::string report = report_.str();
    throw std::runtime_error("The player failed: " + report.substr(report.rfind('{')));
}

void Session::GoToLobby() {
    // The lobby's scene can be loaded while something still covers it, so its start button must be
    // within reach as well.
    Check(player_.Attempt([this] { player_.GoOnUntil([this] { return IsInLobby() && FindButton("start"); }); }));
}

void Session::PlayLevels(int count) {
    for (int level = 0; level < count; ++level, ++levelsPlayed_) {
        // Emptied for each level, since a report that grew with every level would show up as
        // growth in memory.
        report_.str({});
        Check(player_.PlayLevel());
    }
}

void Session::PlayAll() {
    // Comes first because the level service is reached through the tool service, which has to be
    // in a loaded scene by then.
    Check(player_.Advance());
    auto& levels = Scenes::FindFirst<ToolService>()->GetNode().GetContainer().Resolve<LevelService>();
    PlayLevels(LevelOrder(levels.Titles(), {}).Count());
}

bool Session::IsInLobby() const {
    return Scenes::Find("Lobby") != nullptr;
}

std::string Session::OrganName() const {
    // A level's scenes are loaded in turn: the clinic, the organ, the mini-game.
    const auto scenes = Scenes::Loaded();
    const auto clinic = std::ranges::find(scenes, clinic_.Get());
    // The distance is 0 without a clinic and 1 when the clinic is the last scene; only from 2 on
    // is there an organ after it.
    return scenes.end() - clinic > 1 ? clinic[1]->Name() : "";
}

const ToolHandler* Session::Tool() {
    if (!toolService_ && Scenes::Find("MiniGame")) toolService_ = Scenes::FindFirst<ToolService>();
    return toolService_ ? dynamic_cast<ToolHandler*>(toolService_->CurrentTool()) : nullptr;
}

}  // namespace App
