/*
 * Validates a window size given as text, and places the upright area of a window that the game
 * draws in.
 */
#include "engine/host/screen.h"

#include "engine/base/strings.h"

namespace Engine {
namespace {

constexpr float kWidestAspect = 3.f / 4;
constexpr float kNarrowestAspect = 9.f / 21;
constexpr int kShortestSide = 16;
constexpr int kLongestSide = 8192;

}  // namespace

std::optional<glm::ivec2> Screen::ParseSize(std::string_view text) {
    const auto cross = text.find('x');
    if (cross == std::string_view::npos) return std::nullopt;
    const glm::ivec2 size(ParseNumber<int>(text.substr(0, cross)).value_or(0),
                          ParseNumber<int>(text.substr(cross + 1)).value_or(0));
    // A side that did not parse counts as 0 and fails here as well.
    if (size != glm::clamp(size, kShortestSide, kLongestSide)) return std::nullopt;
    return size;
}

Rect Screen::Letterbox(Vec2 window) {
    // A window of 1920 by 1080 gives 810 by 1080, with 555 pixels left on each side.
    const Vec2 size = glm::round(glm::min(window, Vec2(window.y * kWidestAspect, window.x / kNarrowestAspect)));
    const Vec2 corner = glm::floor((window - size) * 0.5f);
    return {corner, corner + size};
}

}  // namespace Engine
