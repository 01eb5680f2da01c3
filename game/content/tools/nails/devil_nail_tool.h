#pragma once

#include "game/content/tools/lock_and_pull_tool.h"

namespace Sanavel {

class DevilNail;

/// Tweezers that catch an ingrown nail by its point, pull it out as the finger drags up, and carry it until the finger
/// lifts.
class DevilNailTool : public LockAndPullTool {
public:
    static void Describe(Fields<DevilNailTool>& f);

    bool IsCarrying() const { return devilNail_ && !lockedDisease_; }

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnDrag() override;
    void OnTouchUp() override;

private:
    void Catch();
    void Pull();
    void TweezersCatch(bool isCatched);
    void TurnJaw(Node& jaw, float degrees);
    void PopNail();
    void SetAsChild();
    void CreateSlideTutorialHandler();

    Handle<Node> tweezers_;
    Handle<Node> tweezerTop_;
    Handle<Node> tweezerBottom_;
    float amplitude_ = 2;
    float frequency_ = 0.7f;

    Vec3 tweezersBaseLocalPos_{};
    Handle<DevilNail> devilNail_;  ///< Locked or carried.
    bool shownTutorialBefore_ = false;
};

}  // namespace Sanavel
