/*
 * Moves a tooth along a straight line and stretches it by the distance covered. Init fixes both
 * ends of the line, and SetProgress places the tooth between them. CompleteProgress is a separate
 * coroutine, which SetProgress does not start; it plays the closing stretch and scale over time.
 */
#include "game/content/diseases/mouth/clean_the_tooth_disease_handler.h"

#include "engine/animation/stretch_modifier.h"
#include "engine/async/waits.h"
#include "engine/render/renderer.h"
#include "game/content/organs/mouth_organ_handler.h"

namespace Sanavel {

REGISTER_TYPE(CleanTheToothDiseaseHandler);

void CleanTheToothDiseaseHandler::Describe(Fields<CleanTheToothDiseaseHandler>& f) {
    using Self = CleanTheToothDiseaseHandler;
    f.Base<DiseaseHandler>();
    f.Required("stretchModifier", &Self::stretchModifier_);
    f.Optional("stretchAmount", &Self::stretchAmount_);
    f.Optional("stretchMul", &Self::stretchMul_);
    f.Optional("endTime", &Self::endTime_);
    f.Optional("endCurve", &Self::endCurve_);
    f.Required("height", &Self::height_);
    f.Check(f.Self().height_ > 0, "height", "must be above 0");
    f.Optional("startScale", &Self::startScale_);
    f.Optional("endScale", &Self::endScale_);
    f.Optional("scalePower", &Self::scalePower_);
    f.Action("GenerateData", &Self::GenerateData);
}

void CleanTheToothDiseaseHandler::Init(int setupIndex, Node& root) {
    DiseaseHandler::Init(setupIndex, root);
    auto& mouth = OrganAs<MouthOrganHandler>();
    Node& node = GetNode();
    // The rotation must be set before the end position is worked out below, because the tooth
    // rises along its own up axis.
    if (const Node* spawnPoint = mouth.GetSpawnPoint(setupIndex)) node.SetRotation(spawnPoint->Rotation());
    mouth.SetCameraMode(Data());
    startPosition_ = node.Position();
    endPosition_ = startPosition_ + node.Up() * stretchAmount_;
    mouth.DeactivateRemovable(setupIndex, true);
    node.SetLocalScale(startScale_);
}

void CleanTheToothDiseaseHandler::SetProgress(float progress) {
    DiseaseHandler::SetProgress(progress);
    const Vec3 position = GetPositionOfProgress(progress);
    GetNode().SetPosition(position);
    StretchBy(glm::distance(startPosition_, position));
}

Task<> CleanTheToothDiseaseHandler::CompleteProgress() {
    // An end time of 0 skips the loop, so nothing is divided by it. Otherwise the last pass clamps
    // t to 1 and ends on the end scale, however long the frame was.
    for (float timer = 0; timer < endTime_.count();) {
        co_await NextFrame();
        timer += Time::Delta();
        const float t = Clamp01(timer / endTime_.count());
        // A curve value of 1 gives the stretch of a fully raised tooth, and 0 gives none.
        StretchBy(endCurve_.Evaluate(t) * stretchAmount_);
        // A power of 2 has made only a quarter of the scale change at half time.
        GetNode().SetLocalScale(Lerp(startScale_, endScale_, std::pow(t, scalePower_)));
    }
}

void CleanTheToothDiseaseHandler::StretchBy(float distance) {
    // The amount is relative to the height: with a multiplier of 1, a tooth 2 high that has moved
    // 0.5 gets 0.25.
    stretchModifier_->SetAmount(stretchMul_ * distance / height_);
}

void CleanTheToothDiseaseHandler::GenerateData() {
    // World bounds include the node's current scale and rotation, so measure the tooth in the pose
    // it will have.
    height_ = stretchModifier_->GetNode().Require<Renderer>().WorldBounds().Size().y;
}

}  // namespace Sanavel
