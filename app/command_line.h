#pragma once

#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <cmath>
#include <string>

#include "engine/base/time.h"
#include "engine/host/screen.h"

namespace App {

/// Reads `--size WxH` within `smallest` to `largest`, and names that range, and what `largest` is, when it refuses one.
inline glm::ivec2 ReadSizeOption(const std::string& text, glm::ivec2 smallest, glm::ivec2 largest,
                                 std::string_view whyLargest = "") {
    const auto size = Engine::Screen::ParseSize(text);
    const std::string range =
        fmt::format("from {}x{} to {}x{}{}", smallest.x, smallest.y, largest.x, largest.y, whyLargest);
    if (!size) throw CLI::ValidationError("--size", "expected a size such as 540x960, " + range);
    if (*size != glm::clamp(*size, smallest, largest)) {
        throw CLI::ValidationError("--size", fmt::format("{} is out of range: give one {}", text, range));
    }
    return *size;
}

/// A number of seconds above 0: neither 0, a negative one, infinity nor "nan". It is read as the `Seconds` that hold
/// it, so that neither a number too small for them, which would be 0, nor one too large passes.
inline const CLI::Validator kPositiveSeconds(
    [](const std::string& text) -> std::string {
        Engine::Seconds::rep seconds = 0;
        if (CLI::detail::lexical_cast(text, seconds) && std::isfinite(seconds) && seconds > 0) return "";
        return "expected a number of seconds above 0, not " + text;
    },
    "SECONDS>0");

}  // namespace App
