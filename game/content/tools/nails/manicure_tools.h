#pragma once

#include "game/content/tools/lock_and_pull_tool.h"
#include "game/content/tools/scissor_blades.h"

namespace Sanavel {

/// A tool whose head stays at a locked nail, while the distance that its movement base travels is the progress.
class ManicureTool : public LockAndPullTool {
public:
    static void Describe(Fields<ManicureTool>& f);

protected:
    void MoveTool(Vec3 positionMovement) final;
    /// Which axes of the movement, in the base's own space, still move it while a nail is locked.
    virtual Vec3 LockedAxes() const { return Vec3(1); }
    /// Keeps `position`, to which the finger takes the movement base, on the way along which `nail` is treated.
    virtual Vec3 Guide(Vec3 position, Vec3 nail) const = 0;

    float DistanceToNail() const;
    /// Cures the locked nail and lets go of it.
    void FinishNail();

    Handle<Node> tweezers_;
    Handle<Node> farPos_;  ///< Where the head rests.
};

/// Tongs that lift an old nail as the finger drags up.
class ManicureReleaseTool : public ManicureTool {
public:
    static void Describe(Fields<ManicureReleaseTool>& f);

protected:
    void OnTouchDown() override;
    void OnDrag() override;
    void OnTouchUp() override;
    Vec3 Guide(Vec3 position, Vec3 nail) const override;

private:
    void LockSubObject(DiseaseHandler& nail);
    void Lift();
    void PopNail();
    void RotateIn();
    void RotateOut();
    void Tilt(float degrees);
    void CreateTutorialHand();

    Handle<Node> closePos_;
    Handle<Node> toolToRotate_;
};

/// Scissors that cut a lifted nail off as the finger drags left.
class ManicureCutTool : public ManicureTool {
public:
    static void Describe(Fields<ManicureCutTool>& f);

protected:
    void OnStart() override;
    void OnDrag() override;
    /// The blades only travel along the nail; dragging up or down leaves them where they are.
    Vec3 LockedAxes() const override { return {1, 0, 1}; }
    Vec3 Guide(Vec3 position, Vec3 nail) const override;

private:
    void Cut();
    void ScissorsAnim();
    void PopNail();
    void CreateTutorialHand();

    Handle<Node> scissorsL_;
    Handle<Node> scissorsR_;
    float amplitude_ = 4;
    float frequency_ = 0.2f;

    ScissorBlades blades_;
    float lerp_ = 0;  ///< Of the locked nail. It only rises.
};

}  // namespace Sanavel
