/*
 * Scales a node from the position and scale it had when loaded, so repeated calls do not add up.
 */
#include "engine/animation/stretch_modifier.h"

#include "engine/assets/fields.h"

namespace Engine {
namespace {

constexpr float kFlattest = 0.05f;

}  // namespace

REGISTER_TYPE(StretchModifier);

void StretchModifier::Describe(Fields<StretchModifier>& f) {
    f.Optional("origin", &StretchModifier::origin_);
    f.Optional("thinning", &StretchModifier::thinning_);
}

void StretchModifier::SetAmount(float amount) {
    amount_ = amount;
    const float height = std::max(1.0f + amount, kFlattest);
    // At height 4 and thinning 1 the width is 0.5, and 4 * 0.5 * 0.5 keeps the volume at 1.
    const float width = std::pow(height, -0.5f * thinning_);
    Node& node = GetNode();
    node.SetLocalScale(restScale_ * Vec3(width, height, width));
    // With origin 1, rest scale 1 and height 2, the node moves down its own axis by 1.
    node.SetLocalPosition(restPosition_ + node.LocalRotation() * kUp * (origin_ * restScale_.y * (1.0f - height)));
}

void StretchModifier::OnLoaded() {
    restPosition_ = GetNode().LocalPosition();
    restScale_ = GetNode().LocalScale();
}

}  // namespace Engine
