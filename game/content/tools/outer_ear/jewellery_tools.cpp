/*
 * Gives each jewellery tool its own anchor, hint and pull, on top of the tap and glide that the
 * base runs. The base calls `Pull` only once the glide has ended; it hands the rate to the
 * disease, and the returned progress or the completion then poses the hand, the holders or the
 * ear. `Anchor` and `Pull` use `TargetedDisease()` without a check, so the closest disease has to
 * be of the type that the tool casts to.
 */
#include "game/content/tools/outer_ear/jewellery_tools.h"

#include "engine/async/waits.h"
#include "game/content/diseases/outer_ear/jewellery_diseases.h"
#include "game/content/organs/ear_handlers.h"
#include "game/core/audio/audio_players.h"
#include "game/levels/hints/hand_tutorials.h"

namespace Sanavel {
namespace {

// Shares of the screen.
constexpr float kHintHeight = -0.15f;
constexpr float kHintWidth = 0.4f;
constexpr float kHintRise = 0.1f;

constexpr Seconds kHolderTime = 0.5s;
constexpr Seconds kHolderFinishDelay = 1.5s;

// The ear's blend shapes.
constexpr int kFirstHole = 0;
constexpr int kSecondHole = 1;
constexpr float kLeavesFirstHole = 0.5f;  ///< The bar's progress.
// At full progress the second hole's shape stands at half, while the first hole's goes all the way
// to 1.
constexpr float kSecondHoleGive = 0.5f;
constexpr Seconds kSpringBackTime = 0.15s;

}  // namespace

REGISTER_TYPE(ToolRemoveEarring);
REGISTER_TYPE(ToolRemovePiercingStep1);
REGISTER_TYPE(ToolRemovePiercingStep2);

void ToolRemoveEarring::Describe(Fields<ToolRemoveEarring>& f) {
    f.Base<JewelleryTool>();
    f.Required("movementParent", &ToolRemoveEarring::hand_);
    f.Required("holder1", &ToolRemoveEarring::holder1_);
    f.Required("holder2", &ToolRemoveEarring::holder2_);
    f.Optional("animHolderStart", &ToolRemoveEarring::animHolderStart_);
    f.Optional("animHolderHold", &ToolRemoveEarring::animHolderHold_);
    f.Optional("animHolderFinish", &ToolRemoveEarring::animHolderFinish_);
    f.Required("connectAudioPlayer", &ToolRemoveEarring::connectAudioPlayer_);
    f.Required("pullAudioPlayer", &ToolRemoveEarring::audioPlayer_);
}

DiseaseRemoveEarring* ToolRemoveEarring::TargetedDisease() const {
    return dynamic_cast<DiseaseRemoveEarring*>(targetedDisease_.Get());
}

Node& ToolRemoveEarring::Anchor() const {
    return TargetedDisease()->ToolMoveTarget();
}

void ToolRemoveEarring::AnimateHolder(float angle) {
    // The sign is turned here, so a start angle of 50 puts the first holder at -50 and the second
    // at 50.
    TurnJaws(*holder1_, *holder2_, -angle, kHolderTime);
}

void ToolRemoveEarring::OnRelease() {
    // The base calls this before it has checked the target, and without one the holders stay open.
    if (targetedDisease_) AnimateHolder(animHolderHold_);
}

void ToolRemoveEarring::OnToolMoveComplete() {
    // Starts half the width left of the centre, so the slide is centred: from -0.2 to 0.2 of the
    // screen.
    ShowHint({-kHintWidth / 2, kHintHeight}, {kHintWidth, 0}, {.text = "Pull to the right"});
    connectAudioPlayer_->PlayOnce();
}

void ToolRemoveEarring::Pull(float rate) {
    TargetedDisease()->UpdateProgress(rate);
    // The base calls `Finish` right after this pull and no other pull follows, so the delayed move
    // starts once. Nobody awaits it, and the drag goes on without a pause.
    if (targetedDisease_->IsCompleted()) FinishMove();
}

Task<> ToolRemoveEarring::FinishMove() {
    co_await Delay(kHolderFinishDelay);
    AnimateHolder(animHolderFinish_);
}

void ToolRemovePiercingStep1::Describe(Fields<ToolRemovePiercingStep1>& f) {
    f.Base<JewelleryTool>();
    f.Required("toolParent", &ToolRemovePiercingStep1::hand_);
    f.Optional("handMaxRotation", &ToolRemovePiercingStep1::handMaxRotation_);
    f.Optional("handTurnCurve", &ToolRemovePiercingStep1::handTurnCurve_);
    f.Required("audioPlayer", &ToolRemovePiercingStep1::audioPlayer_);
}

void ToolRemovePiercingStep1::Init(DiseaseData* diseaseData) {
    JewelleryTool::Init(diseaseData);
    // The authored pose is taken before any pull has turned the hand. With a start of 30 degrees
    // about x and a maximum of 90, the end is -60.
    handStartRotation_ = hand_->LocalEulerAngles();
    handEndRotation_ = handStartRotation_ - Vec3(handMaxRotation_, 0, 0);
}

DiseaseRemovePiercingStep1* ToolRemovePiercingStep1::TargetedDisease() const {
    return dynamic_cast<DiseaseRemovePiercingStep1*>(targetedDisease_.Get());
}

Node& ToolRemovePiercingStep1::Anchor() const {
    return TargetedDisease()->PiercingHandle();
}

void ToolRemovePiercingStep1::OnHandReaches() {
    ShowHint({0, kHintHeight}, {0, kHintRise}, {.repeat = RepeatType::PingPong, .text = "Drag up and down to unscrew"});
}

void ToolRemovePiercingStep1::Pull(float rate) {
    const float progress = TargetedDisease()->UpdateDisease(rate);
    // Blends between two fixed poses instead of adding to the present one, so the angle depends on
    // progress alone and cannot drift. With the linear curve, a progress of 0.5 gives half the
    // turn.
    hand_->SetLocalEulerAngles(Lerp(handStartRotation_, handEndRotation_, handTurnCurve_.Evaluate(progress)));
    // The unscrewed ball now moves with the hand. The base must stop setting the hand to its
    // anchor at this point, since the anchor has become the hand's own child; `Finish`, called
    // straight after, sees to that.
    if (targetedDisease_->IsCompleted()) Anchor().SetParent(hand_.Get());
}

void ToolRemovePiercingStep2::Describe(Fields<ToolRemovePiercingStep2>& f) {
    f.Base<JewelleryTool>();
    f.Required("toolParent", &ToolRemovePiercingStep2::hand_);
    f.Required("audioPlayer", &ToolRemovePiercingStep2::audioPlayer_);
    f.Required("holderSide1", &ToolRemovePiercingStep2::holderSide1_);
    f.Required("holderSide2", &ToolRemovePiercingStep2::holderSide2_);
    f.Optional("holderAnimVal", &ToolRemovePiercingStep2::holderAnimVal_);
    f.Optional("holderAnimDur", &ToolRemovePiercingStep2::holderAnimDur_);
}

DiseaseRemovePiercingStep2* ToolRemovePiercingStep2::TargetedDisease() const {
    return dynamic_cast<DiseaseRemovePiercingStep2*>(targetedDisease_.Get());
}

Node& ToolRemovePiercingStep2::Anchor() const {
    return TargetedDisease()->ToolMoveTarget();
}

void ToolRemovePiercingStep2::AnimateHolder(bool close) {
    // Opening returns both sides to 0, whatever angle they were closed to.
    TurnJaws(*holderSide1_, *holderSide2_, close ? holderAnimVal_ : 0, holderAnimDur_);
}

void ToolRemovePiercingStep2::OnOwnStepStarted() {
    // The target is looked up before any tap, because its start collider has to be switched on
    // first. `OnTouchUp` looks it up again from where the hand is then.
    targetedDisease_ = GetClosestDiseaseToPosition(hand_->Position());
    if (auto* bar = TargetedDisease()) bar->SetEnabledStartCollider(true);
}

void ToolRemovePiercingStep2::OnToolMoveComplete() {
    // The jaws close only on arrival, unlike those of the earring tool, which move as soon as the
    // finger lifts.
    AnimateHolder(true);
    ShowHint({kHintWidth / 2, kHintHeight}, {-kHintWidth, 0}, {.text = "Pull to the left"});
}

void ToolRemovePiercingStep2::Pull(float rate) {
    const float progress = TargetedDisease()->UpdatePiercing(rate);
    if (progress < kLeavesFirstHole) {
        // Stretches the first half of the progress over the whole shape: 0.25 gives 0.5, and the
        // shape nears 1 as the bar is about to leave the hole.
        Ear().SetBodyBlendShapeKeys(kFirstHole, progress / kLeavesFirstHole);
    } else if (!std::exchange(shape0MovedBack_, true)) {
        Ear().SetBodyBlendShapeKeysAsync(kFirstHole, 0, kSpringBackTime);
    }
    Ear().SetBodyBlendShapeKeys(kSecondHole, progress * kSecondHoleGive);
    // Comes after the line that sets the same shape, which would otherwise put the stretched value
    // back.
    if (targetedDisease_->IsCompleted()) Ear().SetBodyBlendShapeKeysAsync(kSecondHole, 0, kSpringBackTime);
}

}  // namespace Sanavel
