#pragma once

#include "game/content/tools/sweep_tool.h"

namespace Engine {
class Material;
class Renderer;
class TweenAnimation;
}  // namespace Engine

namespace Sanavel {

/// The hair clipper. A finger switches it on and lays it against the skin; its "soundComponent" is the motor.
class HairTool : public SweepTool {
public:
    static void Describe(Fields<HairTool>& f);

    void OnToolDestroy(std::function<void()> callback) override;

    // Authoring: each records where the switch is now.
    void SetStartPos() { switchStartPos_ = switchTransform_->LocalPosition(); }
    void SetEndPos() { switchEndPos_ = switchTransform_->LocalPosition(); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnTouchDown() override;
    void OnDrag() override;
    void OnTouchUp() override;
    void MoveTool(Vec3 positionMovement) override;

private:
    void SetRunning(bool isRunning);
    void EasePose();
    void Trim(DiseaseHandler& hair);

    Handle<Node> transformToAnimate_;
    Handle<Node> clipperParentTransform_;
    Handle<SoundComponent> soundComponentTrim_;
    Handle<Renderer> smallLightRenderer_, bigLightRenderer_;
    std::shared_ptr<Material> smallLightShutMat_, smallLightOpenMat_, bigLightShutMat_, bigLightOpenMat_;
    Handle<Node> switchTransform_;
    Vec3 switchStartPos_{}, switchEndPos_{};
    std::vector<Handle<TweenAnimation>> animations_;

    Vec3 defaultRotation_{};
    bool fingerDown_ = false;
    float lastLockTime_ = -kInfinity;  ///< Game time of the last cut.
};

}  // namespace Sanavel
