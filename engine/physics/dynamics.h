#pragma once

#include <memory>

namespace Engine {

struct PhysicsScene;
class Rigidbody;
class SpringJoint;

/// Moves the dynamic bodies. Bullet's world is filled from the nodes for each step and emptied after it: there are few
/// bodies and they are short-lived, and this way nothing can go stale when nodes are moved, scaled or destroyed.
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
    void Accelerate(Body& body, const PhysicsScene& scene);
    void Pull(SpringJoint& joint);
    void MoveNodes();
    Body* Find(const Rigidbody* rigidbody);

    std::unique_ptr<Simulation> simulation_;
};

}  // namespace Engine
