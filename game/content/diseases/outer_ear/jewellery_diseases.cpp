/*
 * Slides pieces of jewellery out of the ear as their progress grows. Each kind fixes a start and
 * an end for its piece, and its update adds progress and then places the piece between the two.
 * Once the progress is complete, the earring and the bar leave the hands of the update and fly on
 * by tween, while the ball of a piercing simply keeps its pose. The starts of the earring and the
 * bar are read from the scene before the first update; that of the ball is authored.
 */
#include "game/content/diseases/outer_ear/jewellery_diseases.h"

#include "engine/physics/collider.h"
#include "game/content/organs/ear_handlers.h"

namespace Sanavel {
namespace {

constexpr Seconds kEarringFlightTime = 2s;
constexpr float kBarClearance = 0.1f;
constexpr Seconds kBarClearTime = 0.3s;
constexpr Seconds kBarFlightTime = 0.5s;

}  // namespace

REGISTER_TYPE(DiseaseRemoveEarring);
REGISTER_TYPE(DiseaseRemovePiercingStep1);
REGISTER_TYPE(DiseaseRemovePiercingStep2);

void DiseaseRemoveEarring::Describe(Fields<DiseaseRemoveEarring>& f) {
    f.Base<DiseaseHandler>();
    f.Required("moveTarget", &DiseaseRemoveEarring::moveTarget_);
    f.Required("toolMoveTarget", &DiseaseRemoveEarring::toolMoveTarget_);
    f.Required("upDirTarget", &DiseaseRemoveEarring::upDirTarget_);
    f.Required("moveAmount", &DiseaseRemoveEarring::moveAmount_);
}

void DiseaseRemoveEarring::OnStart() {
    DiseaseHandler::OnStart();
    startPos_ = moveTarget_->Position();
    // Both ends are in world space and are taken once, so the slide doesn't drift as the target
    // moves. With an amount of 0.3, the end lies 0.3 along the up axis.
    endPos_ = startPos_ + upDirTarget_->Up() * moveAmount_;
}

float DiseaseRemoveEarring::UpdateProgress(float rate) {
    IncreaseProgress(Time::Delta() * rate);
    moveTarget_->SetPosition(Lerp(startPos_, endPos_, currentProgress_));
    // The earring flies one unit past the end, in the direction of the slide. After a slide of 0.3
    // it comes to rest 1.3 from its start.
    if (isCompleted_) Tween::Move(moveTarget_, endPos_ + Normalized(endPos_ - startPos_), kEarringFlightTime);
    return currentProgress_;
}

void DiseaseRemovePiercingStep1::Describe(Fields<DiseaseRemovePiercingStep1>& f) {
    using Self = DiseaseRemovePiercingStep1;
    f.Base<DiseaseHandler>();
    f.Required("piercingHandle", &Self::piercingHandle_);
    f.Optional("startPosition", &Self::startPosition_);
    f.Optional("startRotation", &Self::startRotation_);
    f.Optional("moveAmount", &Self::moveAmount_);
    f.Optional("rotateAmount", &Self::rotateAmount_);
    f.Action("SetStart", &Self::SetStart);
}

float DiseaseRemovePiercingStep1::UpdateDisease(float rate) {
    IncreaseProgress(Time::Delta() * rate);
    // The step that completes the ailment doesn't pose the ball, so from then on whatever else
    // moves the handle is not overridden here.
    if (!isCompleted_) SetPosAndRot(currentProgress_);
    return currentProgress_;
}

void DiseaseRemovePiercingStep1::SetStart() {
    startPosition_ = piercingHandle_->LocalPosition();
    startRotation_ = piercingHandle_->LocalEulerAngles();
}

Vec3 DiseaseRemovePiercingStep1::EndPosition() const {
    // The axis is taken in the parent's space, like the position, or a tilted piercing would lose its ball sideways.
    return startPosition_ + piercingHandle_->LocalRotation() * kUp * moveAmount_;
}

void DiseaseRemovePiercingStep1::SetPosAndRot(float t) {
    piercingHandle_->SetLocalPosition(GetCurrentPosition(t));
    piercingHandle_->SetLocalEulerAngles(GetCurrentRotation(t));
}

void DiseaseRemovePiercingStep2::Describe(Fields<DiseaseRemovePiercingStep2>& f) {
    using Self = DiseaseRemovePiercingStep2;
    f.Base<DiseaseHandler>();
    f.Required("piercingParent", &Self::piercingParent_);
    f.Required("forwardHelper", &Self::forwardHelper_);
    f.Required("toolMoveTarget", &Self::toolMoveTarget_);
    f.Required("progressMoveAmount", &Self::progressMoveAmount_);
    f.Required("startCollider", &Self::startCollider_);
}

void DiseaseRemovePiercingStep2::Init(int setupIndex, Node& root) {
    DiseaseHandler::Init(setupIndex, root);
    startPosition_ = piercingParent_->Position();
    // The bar leaves against the helper's up axis, as MovementDir turns it round.
    endPosition_ = startPosition_ + MovementDir() * progressMoveAmount_;
}

float DiseaseRemovePiercingStep2::UpdatePiercing(float rate) {
    IncreaseProgress(Time::Delta() * rate);
    if (isCompleted_) {
        // The bar first backs off a little beyond its end, and only then turns towards its resting
        // place, so that it doesn't cut through the ear. With a progressMoveAmount_ of 0.5 it is
        // 0.6 from its start when the flight begins.
        Tween::Move(piercingParent_, AnimPositionStep1(), kBarClearTime).Owner(this).OnComplete([this] {
            BeginFinishSeq();
        });
    } else {
        piercingParent_->SetPosition(Lerp(startPosition_, endPosition_, currentProgress_));
    }
    return currentProgress_;
}

void DiseaseRemovePiercingStep2::SetEnabledStartCollider(bool enabled) {
    startCollider_->SetEnabled(enabled);
}

Vec3 DiseaseRemovePiercingStep2::AnimPositionStep1() const {
    return endPosition_ + MovementDir() * kBarClearance;
}

void DiseaseRemovePiercingStep2::BeginFinishSeq() {
    // Any tween still running on the bar would pull against the flight, so they go first.
    Tween::KillAll(piercingParent_);
    // The organ must have a point for this ailment's data. Its position is read once, as the
    // flight starts.
    Tween::Move(piercingParent_, OrganAs<EarOutsideHandler>().GetOptionalTransform(Data())->Position(), kBarFlightTime);
}

}  // namespace Sanavel
