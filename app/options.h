#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/base/math.h"
#include "engine/base/time.h"

namespace App {

inline constexpr const char* kClientIdVariable = "SANAVEL_CLIENT_ID";
inline constexpr const char* kClientSecretVariable = "SANAVEL_CLIENT_SECRET";

/// The variable's value, or empty when it is not set.
inline std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

struct Options {
    /// Empty: `$XDG_DATA_HOME/sanavel`.
    std::filesystem::path dataDir;
    /// Empty: the stand-in backend runs inside this process.
    std::string backendUrl;
    /// The game's credentials at `backendUrl`.
    std::string clientId = Environment(kClientIdVariable);
    std::string clientSecret = Environment(kClientSecretVariable);
    /// The device reports no network, and there is no backend.
    bool offline = false;
    /// None: the default size, or less on a small desktop.
    std::optional<glm::ivec2> size;
    bool dev = false;
    /// The link that the application is started with.
    std::string link;

    /// No window, sound or desktop. Nothing is drawn but screenshots.
    bool headless = false;
    /// The calendar time at which a clock starts that only the frames move. None: the system's clock.
    std::optional<Engine::WallTime> steppedClock;
    /// None: another one for each run.
    std::optional<std::uint64_t> seed;
};

}  // namespace App
