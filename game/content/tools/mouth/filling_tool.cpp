/*
 * Fetches a filling, drops it into the tooth and lets the player press it flat. Init finds the
 * ailment, and Begin then starts the fetching sequence, during which isFree_ is false and drags
 * are ignored. When that ends the player may move the tool; close to the tooth, OnUpdate locks it
 * and makes it jump on top of the filling. From there, dragging calls Press, which lowers the
 * mound's blend shapes until they reach zero.
 */
#include "game/content/tools/mouth/filling_tool.h"

#include "engine/animation/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shaping.h"
#include "game/content/organs/mouth_organ_handler.h"
#include "game/core/audio/sound_component.h"
#include "game/core/input/input_manager.h"

namespace Sanavel {
namespace {

constexpr Seconds kBeforeFetching = 0.5s;
constexpr Seconds kTravelTime = 0.6s;
constexpr Seconds kDropTime = 0.5s;
constexpr Seconds kReturnTime = 0.5s;
constexpr Vec3 kAboveTooth{0, 0.02f, 0};

constexpr Seconds kJumpTime = 0.3s;
constexpr float kJumpHeight = 0.1f;
constexpr Vec3 kTopOfFilling{0, 0.07f, 0};
constexpr Vec3 kPressTravel{0, -0.025f, 0};
constexpr std::array kMoundShapes{0, 1};

}  // namespace

REGISTER_TYPE(TreatCavitiesStep2ToolHandler);

void TreatCavitiesStep2ToolHandler::Describe(Fields<TreatCavitiesStep2ToolHandler>& f) {
    using Self = TreatCavitiesStep2ToolHandler;
    f.Base<LoopingMouthTool>();
    f.Required("diseaseProgressChangeDelta", &Self::diseaseProgressChangeDelta_);
    f.Required("targetFillings", &Self::targetFillings_);
    f.Optional("rotateAmount", &Self::rotateAmount_);
    f.Required("distanceToLock", &Self::distanceToLock_);
}

void TreatCavitiesStep2ToolHandler::Init(DiseaseData* diseaseData) {
    MouthTool::Init(diseaseData);
    disease_ = GetClosestDiseaseToPosition({});
}

void TreatCavitiesStep2ToolHandler::Begin() {
    animator_ = &GetNode().Require<Animator>();
    if (disease_) ActivateAnimation();
}

void TreatCavitiesStep2ToolHandler::ActivateAnimation() {
    isFree_ = false;
    const Handle<Node> filling = targetFillings_.at(animationIndex_);
    // The filling may still be inactive here, since the sequence switches it on only when the tool
    // has reached the supply.
    targetRenderer_ = filling->GetComponentInChildren<MeshRenderer>(Inactive::Include);

    Node& tool = GetNode();
    const Node* supply = Mouth().GetOptionalTransform(diseaseData_);
    const Vec3 tooth = Mouth().Step2DiseaseTransform()->Parent()->Position();
    toolAnimSeq_.Kill();
    // The steps take 0.5 + 0.6 + 0.6 + 0.5 + 0.5 = 2.7 s, the last one moving and turning the tool
    // together. Positions and angles are read now, while the sequence is being built, so the final
    // turn leads back to the rotation from before the tipping.
    toolAnimSeq_ = Sequence(this)
                       .AppendInterval(kBeforeFetching)
                       .Append(Tween::Move(tool, (supply ? *supply : tool).Position(), kTravelTime))
                       .AppendCallback([filling] { filling->SetActive(true); })
                       .Append(Tween::Move(tool, tooth + kAboveTooth, kTravelTime))
                       .AppendCallback([this, filling] { DropFilling(*filling); })
                       .Append(Tween::LocalRotate(tool, tool.LocalEulerAngles() + rotateAmount_, kDropTime))
                       .Append(Tween::LocalMove(tool, {}, kReturnTime))
                       .Join(Tween::RotateAlongArc(tool, tool.Rotation(), kReturnTime))
                       .OnComplete([this] {
                           ++animationIndex_;
                           isFree_ = true;
                           ShowEightHint();
                       });
}

void TreatCavitiesStep2ToolHandler::DropFilling(Node& filling) {
    // The parent must change first, because the local zero position and rotation below are those
    // of the place in the tooth. The fall takes kDropTime, just as long as the tool's tipping.
    filling.SetParent(Mouth().Step2DiseaseTransform());
    diseaseAnimSeq_.Kill();
    diseaseAnimSeq_ = Sequence(filling)
                          .Append(Tween::LocalMove(filling, {}, kDropTime))
                          .Join(Tween::LocalRotate(filling, {}, kDropTime));
}

void TreatCavitiesStep2ToolHandler::OnDrag() {
    if (isFree_) MouthTool::OnDrag();
}

void TreatCavitiesStep2ToolHandler::OnUpdate() {
    MouthTool::OnUpdate();
    if (!disease_) return;
    if (isFree_ && canMove_) {
        if (isFingerDown_) eightSlideHandTutorial_.Dismiss();
        if (glm::distance(GetNode().Position(), disease_->GetNode().Position()) < distanceToLock_) {
            // From here drags no longer move the tool through the base class; Press places it
            // instead.
            locked_ = true;
            isFree_ = false;
            MoveToolToDisease();
        }
    }

    // Holding the finger still does not press, and neither does a drag during the jump. As the
    // jump sets toolIsAnimating_ at once, pressing cannot begin in the update that locks the tool.
    if (locked_ && isFingerDown_ && InputManager::DragDelta() != Vec2() && !toolIsAnimating_) {
        Press();
    } else if (soundComponent_) {
        soundComponent_->Stop();
    }
}

void TreatCavitiesStep2ToolHandler::MoveToolToDisease() {
    toolAnimSeq_.Kill();
    // The jump ends where Press puts the tool at a flatness of 0, so pressing a full mound starts
    // without a leap.
    animPositionStart_ = disease_->GetNode().Position() + kTopOfFilling;
    animPositionEnd_ = animPositionStart_ + kPressTravel;
    toolIsAnimating_ = true;
    toolAnimSeq_ =
        Sequence(this).Append(Tween::Jump(GetNode(), animPositionStart_, kJumpHeight, kJumpTime)).OnComplete([this] {
            toolIsAnimating_ = false;
        });
}

void TreatCavitiesStep2ToolHandler::Press() {
    if (soundComponent_) soundComponent_->Play();
    // The amount depends on the time spent dragging, not on the length of the drag. Only the first
    // shape is read, as both are given the same weight below.
    const float weight =
        MoveTowards(targetRenderer_->BlendShapeWeight(kMoundShapes[0]), 0, diseaseProgressChangeDelta_ * Time::Delta());
    // A quarter of the full weight left means a flatness of 0.75, which puts the tool 0.75 * 0.025
    // = 0.01875 below its start.
    const float flatness = Clamp01(1 - weight / kFullWeight);
    GetNode().SetPosition(Lerp(animPositionStart_, animPositionEnd_, flatness));
    animator_->SetFloat("Progress", flatness);
    for (const int shape : kMoundShapes) targetRenderer_->SetBlendShapeWeight(shape, weight);
    // An exact comparison works because MoveTowards stops on its target. Unlocking ends the
    // pressing, and the next update stops the sound.
    if (weight == 0) {
        locked_ = false;
        // The index was already raised when the fetching sequence completed, hence the + 1.
        if (animationIndex_ == kFirstFilling + 1) disease_->SetProgress(1);
    }
    PlayHaptic();
}

}  // namespace Sanavel
