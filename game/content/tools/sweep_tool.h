#pragma once

#include "game/content/tools/reaching_tool.h"
#include "game/levels/hints/hand_hint.h"

namespace Sanavel {

/// A tool that is swept over the organ and works on whatever it passes, without holding on to it. It opens with a
/// figure-eight hint.
class SweepTool : public ReachingTool {
public:
    enum class Band { Cut, Slow, Free };

    /// Distances from an ailment. One that lies exactly on an edge is in neither band.
    struct Bands {
        float cutBelow = 0;
        float slowBelow = 0;
        float slowAbove = cutBelow;

        Band Of(float distance) const;
    };

protected:
    struct Target {
        DiseaseHandler* disease = nullptr;
        Band band = Band::Free;

        explicit operator bool() const { return disease; }
    };

    /// Hands on the end of a touch that a pause would swallow, so that nothing keeps running under the menu.
    void OnUpdate() override;
    /// Dismisses the hint.
    void OnDisable() override;

    /// The nearest ailment of the tool's kind. None when all are cured, and while `CanLock` does not hold.
    Target FindTarget(const Node& from, const Bands& bands) const;
    bool HasAilmentsLeft() const;
    /// Eases the speed to this share of the normal one.
    void EaseSpeed(float share = 1);
    /// `drop` is how far below the centre it is shown, as a share of the screen's height.
    void CreateTutorialHandler(float drop = 0.1f);

    HandHint eightSlideHandTutorial_;

private:
    bool wasTouching_ = false;
    /// The finger that is down pressed while this tool could move.
    bool isPressOwn_ = false;
};

}  // namespace Sanavel
