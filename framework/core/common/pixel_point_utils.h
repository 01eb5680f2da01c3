#pragma once

#include <algorithm>
#include <cmath>

#include "engine/host/screen.h"
#include "framework/prelude.h"

namespace YelnGames::Framework {

/// Conversions by the screen's density. Both take the real screen unless told otherwise.
class PixelPointUtils {
public:
    /// Points scale by a whole number, which is at least 1. Halves round to the even neighbour.
    static Vec2 GetPixelsFromPoints(int width, int height, float dpi = Screen::Dpi()) {
        const float scale = std::nearbyint(std::nearbyint(OrAssumed(dpi)) / kPointsPerInch);
        return Vec2(width, height) * std::max(scale, 1.f);
    }

    static bool IsTablet(Vec2 pixels = Screen::Size(), float dpi = Screen::Dpi()) {
        const auto [shortSide, longSide] = std::minmax(pixels.x, pixels.y);
        const bool isSquat = shortSide <= 0 || longSide / shortSide < 2;
        return isSquat && glm::length(pixels) / OrAssumed(dpi) >= kSmallestTabletInches;
    }

private:
    static constexpr float kAssumedDpi = 163;
    static constexpr float kPointsPerInch = 160;
    static constexpr float kSmallestTabletInches = 6.5f;

    static float OrAssumed(float dpi) { return dpi > 0 ? dpi : kAssumedDpi; }
};

}  // namespace YelnGames::Framework
