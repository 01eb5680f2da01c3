#pragma once

#include <memory>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/runtime.h"

namespace Engine {

class Dynamics;
class Rigidbody;
class SpringJoint;

/// The enabled physics components, in the order they were enabled.
struct PhysicsScene {
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    std::vector<SpringJoint*> joints;
};

/// Runs the physics step. It costs next to nothing while no body is dynamic and nobody listens to a trigger.
class PhysicsSystem final : public System {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    void Run(Phase phase) override;

    PhysicsScene scene;

private:
    using Contact = std::pair<Handle<Collider>, Handle<Collider>>;  ///< A trigger, and what is in it.
    struct Sighting {
        Handle<Collider> collider;
        Pose pose;
        Vec3 travel;  ///< Since the step before.
    };

    std::vector<Sighting> SightColliders() const;
    void FireTriggers();

    std::unique_ptr<Dynamics> dynamics_;  ///< Made for the first dynamic body.
    std::vector<Sighting> sightings_;
    std::vector<Contact> contacts_;
};

}  // namespace Engine
