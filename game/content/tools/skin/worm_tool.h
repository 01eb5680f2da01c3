#pragma once

#include "game/content/tools/lock_and_pull_tool.h"

namespace Sanavel {

class Worm;

/// Tweezers that grip a worm, draw it out as the finger moves away, and drop it when the finger lifts.
class WormTool : public LockAndPullTool {
public:
    static void Describe(Fields<WormTool>& f);

    bool IsCarrying() const { return static_cast<bool>(worm_); }

protected:
    void OnCreate() override;
    void OnDrag() override;
    void OnTouchUp() override;

private:
    void Pull();
    void PopWorm();

    Handle<Node> tweezers_;
    Vec3 tweezersBaseLocalPos_;
    Handle<Worm> worm_;
    /// It only rises, over every hole and lock of the tool's life: a hole shows no pull until the pull passes the
    /// furthest one so far.
    float progress_ = 0;
};

}  // namespace Sanavel
