#pragma once

#include <sstream>

#include "app/application.h"
#include "app/playtest/playtest.h"
#include "bench/figure.h"
#include "engine/base/files.h"

namespace App {

/// The real game on a fresh save, with the playtest's player.
class Session {
public:
    /// Runs one frame and gives the milliseconds that it took.
    using Frame = std::function<double()>;

    /// Headless and on a stepped clock, unless `adjust` changes that.
    explicit Session(const std::function<void(Options&)>& adjust = {});

    /// From now on `watcher` runs each frame.
    void Watch(std::function<void(const Frame&)> watcher) { watcher_ = std::move(watcher); }

    // These throw std::runtime_error when the player fails.
    void Start() { application_.Start(); }
    void GoToLobby();
    void PlayLevels(int count);
    /// Each level of the order once.
    void PlayAll();

    Hand& GetHand() { return player_.GetHand(); }
    Engine::Runtime& GetRuntime() { return application_.GetRuntime(); }
    int LevelsPlayed() const { return levelsPlayed_; }

    // Where the game stands.
    bool IsInLobby() const;
    /// Empty without one.
    std::string OrganName() const;
    /// The tool in the player's hand, if any.
    const Sanavel::ToolHandler* Tool();
    /// From the clinic's scene being read to the level's first tool.
    bool IsLoadingLevel() const { return isLoadingLevel_; }

private:
    void RunFrame(Seconds elapsed);
    void Check(bool hasSucceeded) const;

    TemporaryFolder dataDir_;
    std::ostringstream report_;
    Application application_;
    Player player_;
    std::function<void(const Frame&)> watcher_;
    Handle<Sanavel::ToolService> toolService_;
    Handle<Engine::Scene> clinic_;
    bool isLoadingLevel_ = false;
    int levelsPlayed_ = 0;
    double lastFrameStart_ = WallMilliseconds();
};

}  // namespace App
