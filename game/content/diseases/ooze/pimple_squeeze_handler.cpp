/*
 * Spawns two-bodied links at a steady pace of physics time and joins them into a chain. Physics
 * steps advance the clock and add links, while frame updates pass the bodies' positions to the
 * line renderer. Both halves have their own switch. The list of links is in spawn order, which
 * sets both who is joined to whom and the course of the line.
 */
#include "game/content/diseases/ooze/pimple_squeeze_handler.h"

#include <fmt/format.h>

#include "engine/assets/fields.h"
#include "engine/physics/spring_joint.h"
#include "engine/render/line_renderer.h"

namespace Sanavel {
namespace {

/// So that rounding does not make an interval of whole physics steps one step longer.
constexpr double kTimeTolerance = 1e-5;

}  // namespace

REGISTER_TYPE(SqueezableObject);
REGISTER_TYPE(PimpleSqueezeHandler);

void SqueezableObject::Describe(Fields<SqueezableObject>& f) {
    f.Required("up", &SqueezableObject::up_);
    f.Required("down", &SqueezableObject::down_);
}

Rigidbody& SqueezableObject::Up() const {
    return *up_;
}

Rigidbody& SqueezableObject::Down() const {
    return *down_;
}

Vec3 SqueezableObject::UpPosition() const {
    return up_->GetNode().Position();
}

Vec3 SqueezableObject::DownPosition() const {
    return down_->GetNode().Position();
}

void PimpleSqueezeHandler::Describe(Fields<PimpleSqueezeHandler>& f) {
    using Self = PimpleSqueezeHandler;
    f.Optional("evaluateRenderer", &Self::evaluateRenderer_);
    f.Optional("spawnBodies", &Self::spawnBodies_);
    f.Required("squeezableObjectTemplate", &Self::squeezableObjectTemplate_);
    f.Optional("lineRenderer", &Self::lineRenderer_);
    f.Required("generationTarget", &Self::generationTarget_);
    f.Required("generationSlot", &Self::generationSlot_);
    f.Optional("generationMinDistance", &Self::generationMinDistance_);
    f.Optional("generationMaxDistance", &Self::generationMaxDistance_);
    f.Optional("generationSpring", &Self::generationSpring_);
    f.Optional("generationDamper", &Self::generationDamper_);
    f.Optional("spawnInterval", &Self::spawnInterval_);
    f.Action("OnValueChanged", &Self::OnValueChanged);
    f.Action("OnEditorOpen", &Self::OnEditorOpen);
}

void PimpleSqueezeHandler::OnStart() {
    // At most one link can come per step, so an interval of 0 becomes one step.
    spawnInterval_ = std::max(spawnInterval_, Time::kFixedDelta);
    // Set back by a whole interval, so that the first link is due at once.
    lastSpawnTime_ = physicsTime_ - spawnInterval_;
}

void PimpleSqueezeHandler::OnFixedUpdate() {
    // The clock also runs while spawning is off. After a long pause one link is due immediately,
    // but not a burst of them.
    physicsTime_ += Time::kFixedDelta;
    if (spawnBodies_) SpawnBody();
}

void PimpleSqueezeHandler::OnUpdate() {
    if (evaluateRenderer_) EvaluateLineRenderer();
}

void PimpleSqueezeHandler::SpawnBody() {
    if (physicsTime_ + kTimeTolerance < lastSpawnTime_ + spawnInterval_) return;
    // Time beyond the interval isn't carried over: an interval of 2.5 steps gives a link every
    // third step.
    lastSpawnTime_ = physicsTime_;

    const Placement placement{.parent = generationSlot_.Get(),
                              .position = generationTarget_->Position(),
                              .rotation = generationTarget_->Rotation()};
    auto& link = Instantiate<SqueezableObject>(squeezableObjectTemplate_, placement);
    // The link isn't in the list yet, so the first one is number 0.
    link.GetNode().SetName(fmt::format("Bone_{}", squeezables_.size()));
    if (!squeezables_.empty()) {
        // The joint sits on the older link's lower body and holds the new link's upper one, so the
        // chain runs up, down, up, down. What holds a link's own two bodies together has to come
        // from its template.
        auto& joint = squeezables_.back()->Down().GetNode().AddComponent<SpringJoint>();
        joint.enableCollision = true;
        joint.autoConfigureConnectedAnchor = false;
        joint.SetConnectedBody(&link.Up());
        joint.minDistance = generationMinDistance_;
        joint.maxDistance = generationMaxDistance_;
    }
    squeezables_.emplace_back(&link);
}

void PimpleSqueezeHandler::EvaluateLineRenderer() {
    std::vector<Vec3> points;
    // Two points per link, so three links give a line of six. Needs a line renderer to be set, and
    // the links to be still there.
    for (const auto& link : squeezables_) points.insert(points.end(), {link->UpPosition(), link->DownPosition()});
    lineRenderer_->SetPositions(std::move(points));
}

void PimpleSqueezeHandler::OnValueChanged() {
    for (const auto& link : squeezables_) {
        auto* joint = link->GetNode().GetComponentInChildren<SpringJoint>();
        // `SpawnBody` gives a link its joint only when the next link arrives, so the newest may
        // have none.
        if (!joint) continue;
        joint->spring = generationSpring_;
        joint->damper = generationDamper_;
        joint->maxDistance = generationMaxDistance_;
        joint->minDistance = generationMinDistance_;
    }
}

void PimpleSqueezeHandler::OnEditorOpen() {
    lineRenderer_ = GetNode().GetComponent<LineRenderer>();
    if (!lineRenderer_) lineRenderer_ = &GetNode().AddComponent<LineRenderer>();
}

}  // namespace Sanavel
