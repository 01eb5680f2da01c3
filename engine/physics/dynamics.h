#pragma once

#include <memory>

namespace Engine {

struct PhysicsScene;
class Rigidbody;
class SpringJoint;

/// Moves the dynamic bodies. Bullet keeps a body for each dynamic rigid body, so that it keeps their pairs from step to
/// step, but everything else is taken from the nodes for each step: their poses, shapes, layers and joints, and the
/// obstacles, which are added for the step and removed after it. So nothing can go stale when nodes are moved, scaled
/// or destroyed.
class Dynamics {
public:
    Dynamics();
    ~Dynamics();

    void Step(const PhysicsScene& scene);

private:
    struct Body;
    struct Simulation;

    void AddBodies(const PhysicsScene& scene);
    void AddColliders(const PhysicsScene& scene);
    void Accelerate(Body& body, Rigidbody& source, const PhysicsScene& scene);
    void Pull(SpringJoint& joint);
    void MoveNodes();
    Body* Find(const Rigidbody* rigidbody);

    std::unique_ptr<Simulation> simulation_;
};

}  // namespace Engine
