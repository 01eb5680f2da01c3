#pragma once

#include "engine/base/json.h"
#include "engine/base/math.h"
#include "game/levels/tools/tool_handler.h"

namespace App {

using namespace Sanavel;

/// What a player sees of a step: whether its tool is in the play area, and whether its hint is on the tool or an
/// ailment. Points are screen pixels from the bottom left; distances given in figures are in the pixels of a screen
/// 540 wide.
namespace Framing {

/// The head is the part of the tool's `Head` within this many pixels of the vertex nearest to its working point:
/// what a player looks at, while a handle may run off the screen.
constexpr float kHeadReach = 90;
/// A working point must lie this far within the play area to be seen: one at its very edge is not.
constexpr float kPointMargin = 30;
/// A head with more of its vertices than this outside the play area is mostly hidden.
constexpr float kMostlyHidden = 0.5f;
/// A hint's gesture starts or ends at most this far from the tool or a live ailment.
constexpr float kHintReach = 60;

/// The screen between the lowest element of the level's top bar and the top of the advert banner. Without either,
/// it reaches the screen's edge.
Rect PlayArea();

/// How far `point` lies within `area`, from its nearest edge: negative outside it.
float DepthInside(const Rect& area, Vec2 point);

/// The tool as it is seen now.
struct Sight {
    Vec2 point;                ///< The working point.
    std::vector<Vec2> head;    ///< Vertices of the head.
    std::vector<Vec2> others;  ///< The rest of the tool's vertices.

    /// Of the head's vertices, or of the working point when the head has none.
    float ShareOutside(const Rect& area) const;
};
Sight See(const ToolHandler& tool);

/// Where the hint's hand starts and ends its gesture, which are the same point for a tap or a figure eight. None
/// while no hint with a hand is up.
std::optional<std::pair<Vec2, Vec2>> HintGesture();

/// From `point` to the nearest of the tool's vertices and those of the live ailments, in the hand's pixels.
float DistanceToWork(Vec2 point, const Sight& tool, const std::vector<Handle<DiseaseHandler>>& ailments);

/// Rounded for a report.
Json Figure(float value);

}  // namespace Framing
}  // namespace App
