#pragma once

#include "engine/base/math.h"
#include "game/prelude.h"

namespace Sanavel {

/// What a tool's limits have taken from the finger's moves during one press, along each of two axes, so that the tool
/// keeps its place against the finger: a tool pushed against a limit waits there until the finger has come back to
/// where it left the tool, and a to-and-fro rub at a limit does not walk the tool away from it.
///
/// Only the finger's part of a move is kept. A tool that something else has put beyond a limit is brought back inside
/// as before, and what that takes is not kept.
class ClampSlack {
public:
    /// `position` moved by `step` along `axis` (0 or 1), within `range` (lowest, highest). A step back toward the range
    /// spends what was kept first.
    float Move(int axis, float position, float step, Vec2 range);
    Vec2 Move(Vec2 position, Vec2 step, Vec2 rangeX, Vec2 rangeY) {
        return {Move(0, position.x, step.x, rangeX), Move(1, position.y, step.y, rangeY)};
    }
    /// At each press.
    void Reset() { kept_ = {}; }
    /// Positive where the finger has gone past the highest limit.
    Vec2 Kept() const { return kept_; }

private:
    Vec2 kept_{};
};

}  // namespace Sanavel
