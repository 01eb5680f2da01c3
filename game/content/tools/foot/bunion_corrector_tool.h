#pragma once

#include "game/levels/hints/hand_hint.h"
#include "game/levels/tools/tool_handler_base.h"

namespace Engine {
class Animator;
class VirtualCamera;
struct Touch;
}  // namespace Engine

namespace Sanavel {

class SoundComponent;

enum class BunionSteps { Placement, Bandages, Locking };

/// A splint that is slid along world z onto a bunion, strapped on by swipes to the left, and closed by swipes up. It
/// follows every finger by itself, whatever the game's state.
class BunionCorrectorTool : public ToolHandlerBase {
public:
    static void Describe(Fields<BunionCorrectorTool>& f);

    BunionSteps CurrentStep() const { return currentStep_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnTouchUp() override;
    void MoveTool(Vec3 scaledDelta) override;

private:
    void GetTouchEvents(const Touch& finger);
    void SetCurrentStep(BunionSteps step);
    void OnStateEnter(BunionSteps step);

    void OnPlacementState();
    /// Back to where the tool appeared.
    void OnCapsuleState();
    void FlyTo(Vec3 position, Vec3 angles, Seconds duration);
    void CalculateDistance();

    void PlayLockingAnimation();
    int CalculateBlendShapeCount() const;
    void BandageStep(Vec2 delta);
    void SetBandageValue(float value);

    void OnLockingState();
    void LockingStep(Vec2 delta);
    void SetCorrectorDuration(float value);

    /// Between two points given as shares of the screen's size.
    void PlayHandTutorialAnimation(Vec2 from, Vec2 to);
    void DismissHint();
    void StopLoops();

    Handle<VirtualCamera> footCameraTransform_;  ///< Never live: it only marks the close view.
    Handle<VirtualCamera> lockedTargetTransform_;

    /// Each blend shape is one turn, wound while its weight is above 0. The last one unwinds first.
    std::vector<Handle<MeshRenderer>> bandageMeshRenderers_;
    Handle<Animator> animatorController_;
    Handle<SoundComponent> bandageSoundComponent_;
    Handle<SoundComponent> otherSoundComponent_;
    Handle<SoundComponent> boneBreakSoundComponent_;
    float bandagePitch_ = 1;
    float lockPitch_ = 1;

    BunionSteps currentStep_ = BunionSteps::Placement;
    Vec3 spawnPoint_{};
    Vec3 spawnRotate_{};
    Handle<Node> targetPoint_;
    int maxBlendShapeCount_ = 0;
    float bandageLerpValue_ = 100;
    float lockingLerpValue_ = 0;  ///< Not clamped.
    bool isPlacementTutorialPlayed_ = false;
    HandHint slideHandTutorial_;
};

}  // namespace Sanavel
