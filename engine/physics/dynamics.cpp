#include "engine/physics/dynamics.h"

#include <btBulletDynamicsCommon.h>

#include <deque>
#include <unordered_map>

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

struct EveryPair : btOverlapCallback {
    bool processOverlap(btBroadphasePair&) override { return true; }
};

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
    explicit Body(Rigidbody& rigidbody) : rigidbody(rigidbody), native(rigidbody.Mass(), nullptr, &point) {
        native.setWorldTransform(ToBullet(Pose{rigidbody.GetNode().Position(), rigidbody.GetNode().Rotation()}));
        native.setFriction(kFriction);
    }

    bool IsSolid() const { return shapes.getNumChildShapes() > 0; }
    /// A lone shape that lies as the body does goes without its wrapping, which makes contacts several times cheaper.
    btCollisionShape& Hull() {
        if (shapes.getNumChildShapes() != 1) return shapes;
        const btTransform& place = shapes.getChildTransform(0);
        const bool isAligned = place.getOrigin().length() < kNoOffset && std::abs(place.getRotation().w()) > kNoTurn;
        return isAligned ? *shapes.getChildShape(0) : shapes;
    }

    Rigidbody& rigidbody;
    btSphereShape point{1.0f};  ///< Stands in while it has no collider, and then meets nothing.
    btCompoundShape shapes{false};
    btRigidBody native;
    int group = 0;
    int mask = 0;
};

struct Dynamics::Simulation {
    Simulation() {
        world.setGravity({0, 0, 0});
        broadphase.m_deferedcollide = true;  // Pairs are looked for once in a step, not for each object that is added.
    }
    ~Simulation() { Clear(); }

    void Clear() {
        // First, or removing each object would search all of them.
        EveryPair toRemove;
        broadphase.getOverlappingPairCache()->processAllOverlappingPairs(&toRemove, &dispatcher);
        auto& objects = world.getCollisionObjectArray();
        while (objects.size() > 0) world.removeCollisionObject(objects[objects.size() - 1]);
        bodies.clear();
        bodyOf.clear();
        obstacles.clear();
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::deque<Body> bodies;
    std::unordered_map<const Rigidbody*, Body*> bodyOf;
    std::deque<btCollisionObject> obstacles;
};

Dynamics::Dynamics() : simulation_(std::make_unique<Simulation>()) {}
Dynamics::~Dynamics() = default;

void Dynamics::Step(const PhysicsScene& scene) {
    AddBodies(scene);
    AddColliders(scene);
    // Out of order: the bodies of a chain, added one after the other, would make Bullet's search tree a list.
    auto& bodies = simulation_->bodies;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        Body& body = bodies[i * kScatterPrime % bodies.size()];
        Accelerate(body, scene);
        simulation_->world.addRigidBody(&body.native, body.group, body.mask);
    }
    for (SpringJoint* joint : scene.joints) Pull(*joint);
    simulation_->world.stepSimulation(kStep, 0);
    MoveNodes();
    simulation_->Clear();
}

void Dynamics::AddBodies(const PhysicsScene& scene) {
    std::vector<Rigidbody*> dynamic = scene.bodies;
    std::erase_if(dynamic, [](const Rigidbody* body) { return body->IsKinematic(); });
    // Parents first, or placing a parent would drag its placed children along.
    std::ranges::stable_sort(dynamic, {}, [](const Rigidbody* body) { return Depth(body->GetNode()); });
    for (Rigidbody* body : dynamic) simulation_->bodyOf[body] = &simulation_->bodies.emplace_back(*body);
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

void Dynamics::Accelerate(Body& body, const PhysicsScene& scene) {
    Rigidbody& source = body.rigidbody;
    btVector3 inertia = ToBulletDirection(Vec3(source.mass_ * kBulletScale * kBulletScale));
    if (body.IsSolid()) {
        body.native.setCollisionShape(&body.Hull());
        body.shapes.calculateLocalInertia(source.mass_, inertia);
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
    if (own && other && !joint.enableCollision) own->native.setIgnoreCollisionCheck(&other->native, true);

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
    for (const Body& body : simulation_->bodies) {
        const Pose pose = FromBullet(body.native.getWorldTransform());
        body.rigidbody.GetNode().SetPosition(pose.position);
        body.rigidbody.GetNode().SetRotation(pose.rotation);
        body.rigidbody.velocity_ = FromBullet(body.native.getLinearVelocity());
        body.rigidbody.angularVelocity_ = FromBulletDirection(body.native.getAngularVelocity());
    }
}

Dynamics::Body* Dynamics::Find(const Rigidbody* rigidbody) {
    const auto found = simulation_->bodyOf.find(rigidbody);
    return found == simulation_->bodyOf.end() ? nullptr : found->second;
}

}  // namespace Engine
