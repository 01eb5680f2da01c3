#pragma once

#include "game/content/tools/mouth/mouth_tool.h"

namespace Engine {
class Animator;
}

namespace Sanavel {

/// The filling tool. It fetches a filling and drops it into the drilled tooth by itself; the player then brings it
/// back over the tooth and rubs the filling flat.
class TreatCavitiesStep2ToolHandler : public LoopingMouthTool {
public:
    static void Describe(Fields<TreatCavitiesStep2ToolHandler>& f);

    void Init(DiseaseData* diseaseData) override;

    /// The finger moves it: it is neither placing the filling nor on it.
    bool IsFree() const { return isFree_; }
    /// It is on the filling.
    bool Locked() const { return locked_; }

protected:
    void Begin() override;
    void OnUpdate() override;
    void OnDrag() override;

private:
    static constexpr int kFirstFilling = 1;

    void ActivateAnimation();
    void DropFilling(Node& filling);
    void MoveToolToDisease();
    void Press();

    float diseaseProgressChangeDelta_ = 0;  ///< Blend shape weight a second.
    Handle<DiseaseHandler> disease_;
    Handle<Animator> animator_;
    int animationIndex_ = kFirstFilling;
    std::vector<Handle<Node>> targetFillings_;
    Tween toolAnimSeq_;
    Tween diseaseAnimSeq_;
    Vec3 rotateAmount_{};
    Handle<MeshRenderer> targetRenderer_;
    Vec3 animPositionStart_{};
    Vec3 animPositionEnd_{};
    bool toolIsAnimating_ = false;
    float distanceToLock_ = 0;
    bool locked_ = false;
    /// Apart from `canMove_`, which closing any popup sets.
    bool isFree_ = false;
};

}  // namespace Sanavel
