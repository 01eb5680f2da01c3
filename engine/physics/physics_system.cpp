/*
 * Answers casts against the enabled colliders and runs the physics step. The step first lets
 * Dynamics move the nodes, then compares where colliders are now with the previous step's
 * sightings and contacts, so that a trigger fires on entry and not while the contact lasts.
 */
#include "engine/physics/physics_system.h"

#include "engine/physics/dynamics.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/node.h"

namespace Engine {
namespace {

bool IsListenedTrigger(const Collider* collider) {
    return collider->IsTrigger() && collider->TriggerEntered.HasSubscribers();
}

}  // namespace

Vec3 Physics::Gravity() {
    return Runtime::Use<PhysicsSystem>().scene.gravity;
}

void Physics::SetGravity(Vec3 gravity) {
    Runtime::Use<PhysicsSystem>().scene.gravity = gravity;
}

std::optional<RaycastHit> Physics::SphereCast(const Ray& ray, float radius, float maxDistance, LayerMask layers) {
    std::optional<RaycastHit> nearest;
    for (Collider* collider : Runtime::Use<PhysicsSystem>().scene.colliders) {
        if (!layers.Contains(collider->GetNode().GetLayer())) continue;
        if (const auto hit = collider->WorldShape().Cast(collider->WorldPose(), ray, radius, maxDistance)) {
            nearest = {*hit, collider};
            // Each hit shortens the reach for the colliders after it: once one is found at 5, a
            // later one is looked for only up to 5.
            maxDistance = hit->distance;
        }
    }
    return nearest;
}

PhysicsSystem::PhysicsSystem() = default;
PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::Run(Phase phase) {
    if (phase != Phase::Physics) return;
    // Also true of an empty list, so Dynamics is not created before there is a body that it has to
    // move.
    if (!std::ranges::all_of(scene.bodies, &Rigidbody::IsKinematic)) {
        if (!dynamics_) dynamics_ = std::make_unique<Dynamics>();
        dynamics_->Step(scene);
    }
    FireTriggers();
}

std::vector<PhysicsSystem::Sighting> PhysicsSystem::SightColliders() const {
    std::vector<Sighting> sightings;
    // With no listener the sightings and contacts both end up empty, so a solid already inside
    // counts as entering once somebody subscribes.
    if (std::ranges::none_of(scene.colliders, IsListenedTrigger)) return sightings;
    for (Collider* collider : scene.colliders) {
        if (!collider->IsConvex()) continue;
        const Pose pose = collider->WorldPose();
        const auto last = std::ranges::find(sightings_, Handle(collider), &Sighting::collider);
        // Reads the previous step's sightings, which the caller replaces only after this returns.
        // A collider not seen then has no travel, so its first appearance sweeps nothing.
        sightings.push_back({collider, pose, last == sightings_.end() ? Vec3() : pose.position - last->pose.position});
    }
    return sightings;
}

void PhysicsSystem::FireTriggers() {
    sightings_ = SightColliders();
    const auto earlier = std::exchange(contacts_, {});
    std::vector<Contact> entered;
    for (const Sighting& trigger : sightings_) {
        if (!IsListenedTrigger(trigger.collider.Get())) continue;
        const Shape& zone = trigger.collider->WorldShape();
        for (const Sighting& solid : sightings_) {
            if (solid.collider->IsTrigger() || !trigger.collider->CanMeet(*solid.collider)) continue;
            const Shape& shape = solid.collider->WorldShape();
            const Contact contact{trigger.collider, solid.collider};
            const bool isInside = shape.Overlaps(solid.pose, zone, trigger.pose);
            if (isInside) contacts_.push_back(contact);
            if (std::ranges::find(earlier, contact) != earlier.end()) continue;
            // The sweep takes the trigger as resting at its present pose, hence the relative
            // travel: a solid that moved 3 while the trigger moved 1 the same way sweeps 2. A mere
            // pass is not kept in contacts_, so passing again in the next step fires again.
            if (isInside || shape.SweptThrough(solid.pose, solid.travel - trigger.travel, zone, trigger.pose)) {
                entered.push_back(contact);
            }
        }
    }
    for (const auto& [trigger, solid] : entered) {
        // An earlier handler may have destroyed either collider, so both handles are tested right
        // before each call.
        if (trigger && solid) trigger->TriggerEntered.Fire(*solid);
    }
}

}  // namespace Engine
