#include "engine/physics/dynamics.h"

#include <btBulletDynamicsCommon.h>

#include <deque>
#include <unordered_map>
#include <unordered_set>

#include "engine/physics/bullet_units.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/spring_joint.h"
#include "engine/scene/node.h"

namespace Engine {
namespace {

constexpr float kStep = Time::kFixedDelta;
constexpr float kFriction = 0.75f;
constexpr float kFastestSpin = 7.0f;  ///< Radians per second.
constexpr std::uint64_t kScatterPrime = 2654435761;
constexpr float kNoOffset = 1e-3f;    ///< In Bullet's units.
constexpr float kNoTurn = 0.999999f;  ///< The cosine of half the angle.

int Depth(const Node& node) {
    return node.Parent() ? Depth(*node.Parent()) + 1 : 0;
}

int GroupOf(const Collider& collider) {
    return static_cast<int>(LayerMask::Of(collider.GetNode().GetLayer()).bits);
}

int MaskOf(const Collider& collider) {
    return static_cast<int>(collider.ContactLayers().bits);
}

float AfterDrag(float drag) {
    return Clamp01(1.0f - drag * kStep);
}

}  // namespace

struct Dynamics::Body {
    explicit Body(Rigidbody& rigidbody) : native(rigidbody.Mass(), nullptr, &point) {
        native.setFriction(kFriction);
        // It is told its velocity in every step, so it must never be put to sleep.
        native.forceActivationState(DISABLE_DEACTIVATION);
    }

    bool IsSolid() const { return shapes.getNumChildShapes() > 0; }
    /// A lone shape that lies as the body does goes without its wrapping, which makes contacts several times cheaper.
    btCollisionShape& Hull() {
        if (shapes.getNumChildShapes() != 1) return shapes;
        const btTransform& place = shapes.getChildTransform(0);
        const bool isAligned = place.getOrigin().length() < kNoOffset && std::abs(place.getRotation().w()) > kNoTurn;
        return isAligned ? *shapes.getChildShape(0) : shapes;
    }
    /// Makes it as it is in a new step: without shapes, filters or bodies it ignores.
    void Reset(const Rigidbody& rigidbody) {
        for (const btCollisionObject* other : ignored) native.setIgnoreCollisionCheck(other, false);
        ignored.clear();
        while (shapes.getNumChildShapes() > 0) shapes.removeChildShapeByIndex(shapes.getNumChildShapes() - 1);
        group = mask = 0;
        const btTransform pose = ToBullet(Pose{rigidbody.GetNode().Position(), rigidbody.GetNode().Rotation()});
        native.setWorldTransform(pose);
        native.setInterpolationWorldTransform(pose);
    }
    void Ignore(const btCollisionObject& other) {
        if (!native.checkCollideWithOverride(&other)) return;
        native.setIgnoreCollisionCheck(&other, true);
        ignored.push_back(&other);
    }

    btSphereShape point{1.0f};  ///< Stands in while it has no collider, and then meets nothing.
    btCompoundShape shapes{false};
    btRigidBody native;
    int group = 0;
    int mask = 0;
    std::vector<const btCollisionObject*> ignored;
    // As the world has it.
    bool isInWorld = false;
    int worldGroup = 0;
    int worldMask = 0;
    const btCollisionShape* worldShape = nullptr;
    int worldShapeType = -1;
};

/// Keeps the bodies, so that Bullet need not find their pairs and make their contact algorithms anew in every step.
/// The obstacles are added for each step and removed after it.
struct Dynamics::Simulation {
    Simulation() {
        world.setGravity({0, 0, 0});
        broadphase.m_deferedcollide = true;  // Pairs are looked for once in a step, not for each object that is added.
    }
    ~Simulation() {
        RemoveObstacles();
        for (const auto& [rigidbody, body] : bodyOf) Remove(*body);
    }

    void Add(Body& body) {
        world.addRigidBody(&body.native, body.group, body.mask);
        body.isInWorld = true;
        body.worldGroup = body.group;
        body.worldMask = body.mask;
    }
    void Remove(Body& body) {
        if (std::exchange(body.isInWorld, false)) world.removeRigidBody(&body.native);
    }
    void RemoveObstacles() {
        for (btCollisionObject& obstacle : obstacles) world.removeCollisionObject(&obstacle);
        obstacles.clear();
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::unordered_map<const Rigidbody*, std::unique_ptr<Body>> bodyOf;
    std::vector<Rigidbody*> bodies;  ///< This step's, parents first.
    std::deque<btCollisionObject> obstacles;
};

Dynamics::Dynamics() : simulation_(std::make_unique<Simulation>()) {}
Dynamics::~Dynamics() = default;

void Dynamics::Step(const PhysicsScene& scene) {
    AddBodies(scene);
    AddColliders(scene);
    // Out of order: the bodies of a chain, added one after the other, would make Bullet's search tree a list.
    const auto& bodies = simulation_->bodies;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        Rigidbody& rigidbody = *bodies[i * kScatterPrime % bodies.size()];
        Body& body = *Find(&rigidbody);
        Accelerate(body, rigidbody, scene);
        if (body.isInWorld && (body.group != body.worldGroup || body.mask != body.worldMask)) simulation_->Remove(body);
        if (!body.isInWorld) simulation_->Add(body);
    }
    for (SpringJoint* joint : scene.joints) Pull(*joint);
    simulation_->world.stepSimulation(kStep, 0);
    MoveNodes();
    simulation_->RemoveObstacles();
}

void Dynamics::AddBodies(const PhysicsScene& scene) {
    auto& bodies = simulation_->bodies;
    bodies = scene.bodies;
    std::erase_if(bodies, [](const Rigidbody* body) { return body->IsKinematic(); });
    // Parents first, or placing a parent would drag its placed children along.
    std::ranges::stable_sort(bodies, {}, [](const Rigidbody* body) { return Depth(body->GetNode()); });

    // A body that is gone or kinematic leaves the world. Its rigid body may be destroyed, so it is only compared.
    const std::unordered_set<const Rigidbody*> present(bodies.begin(), bodies.end());
    std::vector<const Rigidbody*> gone;
    for (const auto& [rigidbody, body] : simulation_->bodyOf) {
        if (!present.contains(rigidbody)) gone.push_back(rigidbody);
    }
    // The world's order is the solver's, so it must not hang on where the bodies lie in memory.
    const auto place = [this](const Rigidbody* rigidbody) { return Find(rigidbody)->native.getWorldArrayIndex(); };
    std::ranges::sort(gone, std::greater(), place);
    for (const Rigidbody* rigidbody : gone) {
        simulation_->Remove(*Find(rigidbody));
        simulation_->bodyOf.erase(rigidbody);
    }
    for (Rigidbody* rigidbody : bodies) {
        auto& body = simulation_->bodyOf[rigidbody];
        if (!body) body = std::make_unique<Body>(*rigidbody);
    }
    // Only now, since a body that left may still be in the lists of those it was joined to.
    for (Rigidbody* rigidbody : bodies) Find(rigidbody)->Reset(*rigidbody);
}

void Dynamics::AddColliders(const PhysicsScene& scene) {
    std::vector<const Collider*> obstacles;
    int wantedGroups = 0;
    for (const Collider* collider : scene.colliders) {
        if (collider->IsTrigger()) continue;
        Body* body = Find(collider->GetNode().GetComponentInParent<Rigidbody>());
        if (!body) {
            obstacles.push_back(collider);
        } else if (collider->IsConvex()) {
            body->shapes.addChildShape(body->native.getWorldTransform().inverseTimes(ToBullet(collider->WorldPose())),
                                       &collider->WorldShape().Native());
            body->group |= GroupOf(*collider);
            body->mask |= MaskOf(*collider);
            wantedGroups |= body->mask;
        }
    }
    for (const Collider* collider : obstacles) {
        if ((GroupOf(*collider) & wantedGroups) == 0) continue;
        btCollisionObject& obstacle = simulation_->obstacles.emplace_back();
        obstacle.setCollisionShape(&collider->WorldShape().Native());
        obstacle.setWorldTransform(ToBullet(collider->WorldPose()));
        obstacle.setFriction(kFriction);
        obstacle.setActivationState(ISLAND_SLEEPING);  // So that two obstacles are not tested against each other.
        simulation_->world.addCollisionObject(&obstacle, GroupOf(*collider), MaskOf(*collider));
    }
}

void Dynamics::Accelerate(Body& body, Rigidbody& source, const PhysicsScene& scene) {
    btVector3 inertia = ToBulletDirection(Vec3(source.mass_ * kBulletScale * kBulletScale));
    btCollisionShape& shape = body.IsSolid() ? body.Hull() : body.point;
    if (body.IsSolid()) body.shapes.calculateLocalInertia(source.mass_, inertia);
    body.native.setCollisionShape(&shape);
    // The pairs that the world keeps hold contact algorithms made for the shapes of their bodies.
    if (&shape != body.worldShape || shape.getShapeType() != body.worldShapeType) {
        if (body.isInWorld) {
            simulation_->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(body.native.getBroadphaseHandle(),
                                                                                   &simulation_->dispatcher);
        }
        body.worldShape = &shape;
        body.worldShapeType = shape.getShapeType();
    }
    body.native.setMassProps(source.mass_, inertia);
    body.native.updateInertiaTensor();

    if (source.useGravity_) source.velocity_ += scene.gravity * kStep;
    body.native.setLinearVelocity(ToBullet(source.velocity_ * AfterDrag(source.drag_)));

    const btVector3 twist = ToBullet(std::exchange(source.torque_, {})) * kBulletScale * kStep;
    const Vec3 spin = source.angularVelocity_ + FromBulletDirection(body.native.getInvInertiaTensorWorld() * twist);
    body.native.setAngularVelocity(ToBulletDirection(ClampLength(spin * AfterDrag(source.angularDrag_), kFastestSpin)));
}

void Dynamics::Pull(SpringJoint& joint) {
    const Rigidbody* connected = joint.ConnectedBody();
    if (!connected && joint.connectedBody_.Id() != ObjectId()) return;

    const Vec3 here = joint.GetNode().TransformPoint(joint.anchor);
    if (!std::exchange(joint.isAnchored_, true) && joint.autoConfigureConnectedAnchor) {
        joint.connectedAnchor = connected ? connected->GetNode().InverseTransformPoint(here) : here;
    }
    const Vec3 there = connected ? connected->GetNode().TransformPoint(joint.connectedAnchor) : joint.connectedAnchor;
    Body* own = Find(joint.GetNode().GetComponent<Rigidbody>());
    Body* other = Find(connected);
    if (own && other && !joint.enableCollision) own->Ignore(other->native);

    const float distance = glm::distance(here, there);
    const float stretch = (distance - Clamp(distance, joint.minDistance, joint.maxDistance)) * kBulletScale;
    if (stretch == 0.0f) return;

    struct End {
        Body* body;
        btVector3 anchor, inward;
        btVector3 Arm() const { return anchor - body->native.getCenterOfMassPosition(); }
    };
    const btVector3 direction = ToBulletDirection(Normalized(there - here));
    const std::array ends{End{own, ToBullet(here), direction}, End{other, ToBullet(there), -direction}};
    float closingSpeed = 0.0f, inverseMass = 0.0f;
    for (const End& end : ends) {
        if (!end.body) continue;
        closingSpeed += end.body->native.getVelocityInLocalPoint(end.Arm()).dot(end.inward);
        inverseMass += end.body->native.computeImpulseDenominator(end.anchor, end.inward);
    }
    // Solved for the end of the step, which keeps even a very stiff spring stable.
    const float resistance = joint.damper + joint.spring * kStep;
    const float impulse =
        kStep * (joint.spring * stretch - resistance * closingSpeed) / (1.0f + kStep * resistance * inverseMass);
    for (const End& end : ends) {
        if (end.body) end.body->native.applyImpulse(end.inward * impulse, end.Arm());
    }
}

void Dynamics::MoveNodes() {
    for (Rigidbody* rigidbody : simulation_->bodies) {
        const btRigidBody& native = Find(rigidbody)->native;
        const Pose pose = FromBullet(native.getWorldTransform());
        rigidbody->GetNode().SetPosition(pose.position);
        rigidbody->GetNode().SetRotation(pose.rotation);
        rigidbody->velocity_ = FromBullet(native.getLinearVelocity());
        rigidbody->angularVelocity_ = FromBulletDirection(native.getAngularVelocity());
    }
}

Dynamics::Body* Dynamics::Find(const Rigidbody* rigidbody) {
    const auto found = simulation_->bodyOf.find(rigidbody);
    return found == simulation_->bodyOf.end() ? nullptr : found->second.get();
}

}  // namespace Engine
