#pragma once

#include "app/options.h"
#include "app/playtest/player.h"

namespace App {

struct PlaytestOptions {
    /// A number, counted from 1, or the name of a level's asset, which need not be in the order. Empty: every level
    /// of the order, one after the other, as a new player meets them.
    std::string level;
    /// Random touches for this long, in place of playing well.
    Seconds monkey{};
    /// The player has every tool in gold.
    bool golden = false;
    /// Plays each level twice, lifting the finger between steps and holding it down, and fails on any fault of
    /// framing (framing.h) as well.
    bool framing = false;
    bool dev = false;
    std::uint64_t seed = 1;
    std::optional<glm::ivec2> size;
    Player::Options player;
};

/// The options of an application without a window, whose clock only the frames move.
Options PlaytestStart(const std::filesystem::path& dataDir);

// Preparing the content, before the application starts.
/// Replaces members of a document.
void Redefine(const std::string& path, const Json& changes);
/// Makes this level the only one in the order.
void PrepareLevelSet(const std::string& name);

/// Starts the real game on a fresh save and a stepped clock, and plays it. True when every level was won.
bool RunPlaytest(const PlaytestOptions& options, std::ostream& report);

}  // namespace App
