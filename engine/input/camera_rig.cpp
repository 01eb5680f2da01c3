/*
 * Components that move a camera rig by changing the position or rotation of their own node.
 * Dragging happens in the update, while the box, the orbit and the distance are applied in the
 * late update, so they act on where the drag has left things.
 */
#include "engine/input/camera_rig.h"

#include "engine/assets/fields.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"

namespace Engine {

REGISTER_TYPE(DragCamera);
REGISTER_TYPE(ConstrainToBox);
REGISTER_TYPE(OrbitWithPosition);
REGISTER_TYPE(MaintainDistance);

float DampingFactor(float damping) {
    // The exponential makes the motion independent of the frame rate. A damping of 5 over 0.1
    // seconds covers 1 - e^-0.5, about 0.39 of the way; a damping of 0 covers none.
    return damping < 0 ? 1 : Clamp01(1 - std::exp(-damping * Time::Delta()));
}

void ScreenDepth::Describe(Fields<ScreenDepth>& f) {
    f.Optional("z", &ScreenDepth::z);
}

std::optional<Vec3> ScreenDepth::Convert(Vec2 screenPosition) const {
    const Camera* camera = Camera::Main();
    if (!camera) return std::nullopt;
    const Ray ray = camera->ScreenPointToRay(screenPosition);
    const float gap = z - ray.origin.z;
    // The signs differ when the plane lies behind the ray, and the product is 0 when the ray runs
    // along it, which would divide by zero below.
    if (gap * ray.direction.z <= 0) return std::nullopt;
    return ray.At(gap / ray.direction.z);
}

void DragCamera::Describe(Fields<DragCamera>& f) {
    f.Optional("screenDepth", &DragCamera::screenDepth_);
    f.Optional("damping", &DragCamera::damping_);
}

void DragCamera::OnUpdate() {
    Vec3 total{};
    int fingers = 0;
    for (const Touch& touch : Input::Touches()) {
        const auto from = screenDepth_.Convert(touch.position - touch.delta);
        const auto to = screenDepth_.Convert(touch.position);
        if (touch.startedOverInterface || !from || !to) continue;
        // From old to new is subtracted the other way round: the camera moves left when the finger
        // goes right.
        total += *from - *to;
        ++fingers;
    }
    // The mean, so that two fingers moving together do not drag twice as far.
    if (fingers > 0) remaining_ += total / static_cast<float>(fingers);

    // What is not covered now stays for later frames, so the camera glides on after the fingers
    // lift.
    const Vec3 step = remaining_ * DampingFactor(damping_);
    GetNode().SetPosition(GetNode().Position() + step);
    remaining_ -= step;
}

void ConstrainToBox::Describe(Fields<ConstrainToBox>& f) {
    f.Optional("center", &ConstrainToBox::center_);
    f.Required("size", &ConstrainToBox::size_);
}

void ConstrainToBox::OnLateUpdate() {
    // A negative size would otherwise put the lower bound above the upper one.
    const Vec3 half = glm::abs(size_) / 2.f;
    GetNode().SetPosition(glm::clamp(GetNode().Position(), center_ - half, center_ + half));
}

void OrbitWithPosition::Describe(Fields<OrbitWithPosition>& f) {
    f.Required("degreesPerUnit", &OrbitWithPosition::degreesPerUnit_);
}

void OrbitWithPosition::OnLateUpdate() {
    GetNode().SetLocalEulerAngles({0, GetNode().LocalPosition().x * degreesPerUnit_, 0});
}

void MaintainDistance::Describe(Fields<MaintainDistance>& f) {
    f.Required("distance", &MaintainDistance::distance_);
    f.Optional("clampMin", &MaintainDistance::clampMin_);
    f.Optional("clampMax", &MaintainDistance::clampMax_);
    f.Optional("collisionLayers", &MaintainDistance::collisionLayers_);
}

void MaintainDistance::OnLateUpdate() {
    const Node* pivot = GetNode().Parent();
    std::optional<RaycastHit> hit;
    if (pivot && collisionLayers_.bits != 0) {
        // Cast from the pivot backwards to where the camera would be, so the nearest collider sets
        // the shorter distance.
        hit = Physics::Raycast({pivot->Position(), -GetNode().Forward()}, distance_, collisionLayers_);
    }
    Place(hit ? hit->distance : distance_);
}

void MaintainDistance::Place(float distance) {
    GetNode().SetLocalPosition(GetNode().LocalRotation() * kForward * -distance);
}

}  // namespace Engine
