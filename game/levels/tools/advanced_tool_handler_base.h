#pragma once

#include "game/levels/tools/clamp_slack.h"
#include "game/levels/tools/tool_handler.h"

namespace Sanavel {

struct MiniGameStepStarted;

enum class DiseaseSearchMode { Closest, ClosestUnlocked, Custom };

/// A tool that moves freely in a plane hung from the organ's pivot, targets the ailments that it comes near, and
/// knows whether any ailment's progress has changed lately.
class AdvancedToolHandlerBase : public ToolHandler {
public:
    static void Describe(Fields<AdvancedToolHandlerBase>& f);

    Node& PivotTransform() const final { return OrOwn(scaleAndParticleTransform_); }
    Vec2 MovementClampX() const final { return movementClampX_; }
    Vec2 MovementClampY() const final { return movementClampY_; }
    void Init(DiseaseData* diseaseData) override;

    DiseaseHandler* GetClosestDiseaseToPosition(Vec3 position) const;
    DiseaseHandler* GetClosestUnlockedDiseaseToPosition(Vec3 position) const;
    /// Infinite when no ailment of the kind is left.
    float GetClosestDiseaseDistanceToPosition(Vec3 position) const;
    DiseaseHandler* TargetedDisease() const { return targetedDisease_.Get(); }

protected:
    void OnEnable() override;
    /// Hands the frame's touches to the three hooks, also while paused.
    void OnUpdate() override;
    /// Moves the tool, unless it cannot move.
    void OnDrag() override;
    Node& ScaleTransform() const final { return PivotTransform(); }

    /// The tool hears the start of its own step, and that of the next one while it shrinks away.
    virtual void OnMiniGameStepStarted(const MiniGameStepStarted& signal) = 0;
    /// Progress has begun to change, or has stopped changing.
    virtual void ProgressChangeUpdated(bool changedToTrue) = 0;
    /// Every drag frame in which `targetedDisease_` is within reach.
    virtual void OnTargetDisease() = 0;
    virtual void OnProgressUpdated();
    virtual void MoveTool();
    /// Moves the tool by `step` in its pivot's plane, within the clamps and following the surface, and targets. What
    /// the clamps take from the finger is kept in `slack_` and spent first when the finger comes back.
    void MoveBy(Vec2 step);

    /// Whether the step that has started is this tool's.
    bool IsOwnStep(const MiniGameStepStarted& signal) const;

    Handle<Node> parentTransform_;  ///< The tool moves in its local space.
    float diseaseTargetingDistance_ = 0;
    Handle<DiseaseHandler> targetedDisease_;
    std::vector<Handle<ParticleSystem>> onProgressChangeParticles_;
    float progressChangeActiveTime_ = 0;  ///< For how many seconds a change counts as recent.
    float lastProgressChangeTime_ = 0;    ///< Game time.
    Vec2 movementClampX_{-1, 1};
    Vec2 movementClampY_{-1, 1};
    /// Units a second for each pixel of a frame's drag, as `ReferenceDrag` counts them, at `kReferenceFrameTime`.
    float movementSpeed_ = 0;
    bool positionZCorrectionActive_ = false;
    bool progressChanged_ = false;
    bool isFingerDown_ = false;
    /// Reset at each press.
    ClampSlack slack_;

    /// The frame's drag in the pixels of a screen of the default height, on which the organ's camera shows as much.
    /// With it and a fixed frame time in place of the frame's, a tool keeps the same pace with the finger at every size
    /// and frame rate.
    static Vec2 ReferenceDrag();
    static constexpr float kReferenceFrameTime = 1.f / 60;

private:
    float CorrectedDepth() const;
    void TargetDisease();
    void UpdateProgressChange();

    DiseaseSearchMode diseaseSearchMode_ = DiseaseSearchMode::Closest;
    Handle<Node> scaleAndParticleTransform_;
    LayerMask positionCorrectionLayerMask_;
    float positionZCorrectionRayDistance_ = 1;
    float positionZCorrectionStartDistance_ = 1;
    float positionZCorrectionOffset_ = 1;
    float positionZCorrectionSpeed_ = 1;
    bool isListening_ = false;
};

}  // namespace Sanavel
