/*
 * Makes liquid in a container react to how its node moves, by writing material values in each
 * update. LiquidHandler turns speed into a level of agitation and a slosh direction: moving stores
 * agitation, and stopping releases it and starts swings that reverse and weaken until they rest.
 * Each update compares the node with the last sample and then takes a new one. Wobble is a
 * separate component that works alone: it collects pushes from moving and turning, lets them fade,
 * and shows them as a sine swing.
 */
#include "game/content/liquid/liquid_handler.h"

#include "engine/render/renderer.h"
#include "engine/tween/tween.h"

namespace Sanavel {
namespace {

constexpr std::string_view kUpDown = "_UpDown";
constexpr Seconds kStartDelay = 0.5s;
constexpr float kSwingEndSlack = 0.01f;
constexpr float kWobblePerDegree = 0.2f;

}  // namespace

REGISTER_TYPE(LiquidHandler);
REGISTER_TYPE(Wobble);

void LiquidHandler::Describe(Fields<LiquidHandler>& f) {
    f.Optional("workMode", &LiquidHandler::workMode_);
    f.Optional("gradientMove", &LiquidHandler::gradientMove_);
    f.Optional("gradientSettle", &LiquidHandler::gradientSettle_);
    f.Optional("increase", &LiquidHandler::increase_);
    f.Optional("upDownLerp", &LiquidHandler::upDownLerp_);
    f.Optional("upDownCurve", &LiquidHandler::upDownCurve_);
    f.Optional("upDownHeight", &LiquidHandler::upDownHeight_);
    f.Optional("upDownDecrease", &LiquidHandler::upDownDecrease_);
    f.Optional("moveDirLerp", &LiquidHandler::moveDirLerp_);
    f.Optional("moveDirDecrease", &LiquidHandler::moveDirDecrease_);
    f.Optional("moveDirOpposite", &LiquidHandler::moveDirOpposite_);
    f.Optional("moveDirOppositeMin", &LiquidHandler::moveDirOppositeMin_);
    f.Optional("moveDirMax", &LiquidHandler::moveDirMax_);
}

Material& LiquidHandler::Liquid() {
    // The renderer is looked up at first use and kept.
    if (!meshRenderer_) meshRenderer_ = &GetNode().Require<Renderer>();
    return meshRenderer_->OwnMaterial();
}

void LiquidHandler::SetGradient() {
    Liquid().SetTexture("_GradientTexture", (increasing_ ? gradientMove_ : gradientSettle_).texture);
}

float LiquidHandler::CurrentUpDown() {
    return Liquid().GetFloat(kUpDown);
}

void LiquidHandler::SetUpDown(float v) {
    Liquid().SetFloat(kUpDown, v);
}

void LiquidHandler::SetUpDir() {
    Liquid().SetVector("_UpDir", {GetNode().Up(), 0});
}

void LiquidHandler::SetMoveDir() {
    Liquid().SetVector("_MoveDirection", {targetMoveDir_, 0});
}

void LiquidHandler::Sample() {
    positionLast_ = GetNode().Position();
    timeLast_ = Time::Now();
}

void LiquidHandler::OnStart() {
    Sample();
    if (workMode_ == WaterWorkMode::UpDown) {
        // No sample is taken during the delay, so the first update after it sees the average speed
        // since the start.
        Tween::After(this, kStartDelay, [this] { isEnabled_ = true; });
        return;
    }
    gradientMove_.GenerateTexture();
    gradientSettle_.GenerateTexture();
    // The textures have to be baked first, as this hands one of them to the material.
    SetGradient();
}

void LiquidHandler::OnUpdate() {
    // Without time there is no speed; a move in such a frame counts in the next.
    const float elapsed = Time::Now() - timeLast_;
    // This also guards the divisions by the elapsed time here and by the frame's time in
    // UpdateSlosh.
    if (!isEnabled_ || Time::Delta() <= 0 || elapsed <= 0) return;

    const Vec3 moved = GetNode().Position() - positionLast_;
    // The level comes before the slosh: in the frame where the node stops, it begins the swing
    // that UpdateSlosh then follows.
    UpdateLevel(glm::length(moved) / elapsed);
    SetUpDir();
    // Height is left out. A node that only rises or sinks still stirs the level, but its slosh
    // goes on settling.
    UpdateSlosh({moved.x, 0, moved.z});
    SetMoveDir();
    Sample();
}

void LiquidHandler::UpdateLevel(float speed) {
    if (speed > 0) {
        increasing_ = true;
        // Movement is only gathered here and doesn't show until the node stops. A speed of 2 with
        // an increase of 0.1 gathers 0.1 in half a second.
        upDownToSet_ += speed * increase_ * Time::Delta();
    } else {
        if (std::exchange(increasing_, false)) {
            // The exchange makes this run only in the first frame at rest. A slosh of 2 with a
            // moveDirOpposite_ of 0.5 then swings towards -1.
            upDownVal_ = upDownToSet_;
            BeginSwing(-targetMoveDir_ * moveDirOpposite_);
        }
        // The next movement adds to what is left of the agitation.
        upDownToSet_ = upDownVal_;
    }
    upDownVal_ = Clamp01(upDownVal_ - upDownDecrease_ * Time::Delta());
    // The material's own value is the state of the smoothing: each update covers a share of the
    // way left. With a share of 0.1, a target of 1 is approached as 0.1, 0.19 and so on.
    SetUpDown(Lerp(CurrentUpDown(), upDownCurve_.Evaluate(upDownVal_) * upDownHeight_, upDownLerp_));
}

void LiquidHandler::UpdateSlosh(Vec3 moved) {
    if (glm::length(moved) > 0) {
        targetMoveDir_ = ClampLength(Lerp(targetMoveDir_, moved / Time::Delta(), moveDirLerp_), moveDirMax_);
        return;
    }
    // The step is scaled by the width of the swing, so wide and narrow swings take about equally
    // long: with a decrease of 2, half a second.
    targetMoveDir_ =
        MoveTowards(targetMoveDir_, targetMoveDirOpposite_, moveDirDecrease_ * Time::Delta() * moveDirDis_);
    if (glm::distance(targetMoveDir_, targetMoveDirOpposite_) < kSwingEndSlack) {
        // Each swing ends opposite the last, scaled by moveDirOpposite_. With 0.5, ends run -1,
        // 0.5, -0.25, until one is shorter than the minimum and the liquid settles at zero.
        const Vec3 next = -targetMoveDirOpposite_ * moveDirOpposite_;
        BeginSwing(glm::length(next) < moveDirOppositeMin_ ? Vec3() : next);
    }
}

void LiquidHandler::BeginSwing(Vec3 end) {
    targetMoveDirOpposite_ = end;
    moveDirDis_ = glm::distance(targetMoveDir_, end);
}

void Wobble::Describe(Fields<Wobble>& f) {
    f.Optional("MaxWobble", &Wobble::maxWobble_);
    f.Optional("WobbleSpeed", &Wobble::wobbleSpeed_);
    f.Optional("RecoveryRate", &Wobble::recoveryRate_);
}

void Wobble::OnStart() {
    rend_ = &GetNode().Require<Renderer>();
}

void Wobble::OnUpdate() {
    const float frameTime = Time::Delta();
    // Old pushes fade before new ones are added, so a push first shows in the next frame.
    wobbleAmountToAddX_ = Lerp(wobbleAmountToAddX_, 0, frameTime * recoveryRate_);
    wobbleAmountToAddZ_ = Lerp(wobbleAmountToAddZ_, 0, frameTime * recoveryRate_);
    const float swing = std::sin(wobbleSpeed_ * Time::Now());
    rend_->OwnMaterial().SetFloat("_WobbleX", wobbleAmountToAddX_ * swing);
    rend_->OwnMaterial().SetFloat("_WobbleZ", wobbleAmountToAddZ_ * swing);
    // The velocity needs a frame with time in it. The stored pose is left alone, so a move made
    // now counts in the next frame.
    if (frameTime <= 0) return;

    const Vec3 position = GetNode().Position();
    const Vec3 angles = GetNode().EulerAngles();
    // The old position minus the new one points against the movement, so the liquid lags behind.
    const Vec3 velocity = (std::exchange(prevPos_, position) - position) / frameTime;
    const Vec3 angular = angles - std::exchange(prevRot_, angles);
    const auto push = [this](float speed, float degrees) {
        // This limits a single frame's push. With a maxWobble_ of 0.03, a speed of 0.5 and a turn
        // of 2 degrees give (0.5 + 0.4) * 0.03 = 0.027.
        return Clamp((speed + degrees * kWobblePerDegree) * maxWobble_, -maxWobble_, maxWobble_);
    };
    // Turning about z tips the container along x, and turning about x tips it along z, hence the
    // crossed axes.
    wobbleAmountToAddX_ += push(velocity.x, angular.z);
    wobbleAmountToAddZ_ += push(velocity.z, angular.x);
}

}  // namespace Sanavel
