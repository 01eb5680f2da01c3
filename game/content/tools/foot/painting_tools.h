#pragma once

#include "game/content/tools/sweep_tool.h"

namespace Engine {
class PaintRay;
class PaintSphere;
}  // namespace Engine

namespace Sanavel {

enum class ToolSwayAxis { Vertical, Horizontal };

/// A tool whose brush erases a `PaintedDisease`, and which asks that ailment to measure itself on every drag frame.
class PaintingTool : public SweepTool {
public:
    static void Describe(Fields<PaintingTool>& f);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnTouchDown() override;
    void OnDrag() override;
    void OnTouchUp() override;
    void MoveTool(Vec3 positionMovement) override;

    /// Particles a second for each system, while it emits.
    virtual float EmissionRate() const = 0;
    /// By default, while the ailment's progress has changed lately.
    virtual bool ShouldEmit();
    void SetEmission(bool emit);

    Handle<PaintSphere> paintSphere_;
    Handle<PaintRay> paintRay_;
    LayerMask footLayerMask_;
    ToolSwayAxis swayAxis_ = ToolSwayAxis::Vertical;
    /// Where the figure eight is shown, below the screen's centre as a share of its height: over the part of the foot
    /// that the tool works on, which is not the same for every tool.
    float hintDrop_ = 0.1f;
    bool isTouchingDown_ = false;

private:
    std::vector<Handle<ParticleSystem>> particle_;
    float lastProgress_ = 0;
    float lastProgressChangeTime_ = -kInfinity;
};

/// The callus file, which bites only on the way down.
class CallusTool : public PaintingTool {
public:
    static void Describe(Fields<CallusTool>& f);

protected:
    void OnCreate() override;
    void OnTouchDown() override;
    void OnDrag() override;
    void OnTouchUp() override;
    float EmissionRate() const override;

private:
    void Move(bool isUp);

    Handle<Node> toolObject_;
    Vec3 defaultRotation_{};
};

/// A painting tool whose model, "ice", comes close under a finger and sways with its place on the foot.
class SwayingTool : public PaintingTool {
public:
    static void Describe(Fields<SwayingTool>& f);

protected:
    void OnTouchDown() override;
    void OnTouchUp() override;
    void MoveTool(Vec3 positionMovement) override;

    /// The model's z angle when it sways with the horizontal position.
    virtual float HorizontalSway() const = 0;

private:
    void HandleIcePos(bool isClose);
    void SetSway();

    Handle<Node> ice_, iceClosePos_, iceFarPos_;
};

/// The balm for cracked skin. Its sound runs all the time, and rises in pitch under a finger.
class CallusCrackTool : public SwayingTool {
protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnTouchDown() override;
    void OnTouchUp() override;
    float EmissionRate() const override;
    float HorizontalSway() const override;
};

/// The dryer that melts ice. Water drips only while it moves over the foot.
class IceTool : public SwayingTool {
protected:
    void OnDrag() override;
    void OnTouchUp() override;
    float EmissionRate() const override;
    bool ShouldEmit() override;
    float HorizontalSway() const override;
};

}  // namespace Sanavel
