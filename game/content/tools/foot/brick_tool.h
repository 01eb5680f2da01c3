#pragma once

#include "game/content/tools/lock_and_pull_tool.h"

namespace Sanavel {

/// Pliers that grip a brick or a pin and work it loose as the finger drags down. The view looks along world x.
class BrickTool : public LockAndPullTool {
public:
    static void Describe(Fields<BrickTool>& f);

protected:
    void OnCreate() override;
    void OnDrag() override;
    void MoveTool(Vec3 positionMovement) override;

private:
    void Grip(DiseaseHandler& brick);
    void Pull(float pixels);
    void PopBrick();
    void CreateSlideTutorialHandler();

    Handle<Node> tweezers_;
    float amplitude_ = 2;
    float frequency_ = 0.7f;
    float sensivity_ = 70;  ///< Pixels for a whole pull. It grows as the brick comes out.

    Vec3 tweezersBaseLocalPos_{};
    float defaultSensivity_ = 0;
    float lerp_ = 0;
    bool shownTutorialBefore_ = false;
};

}  // namespace Sanavel
