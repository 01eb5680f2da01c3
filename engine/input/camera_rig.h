#pragma once

#include <optional>

#include "engine/scene/node.h"

// The parts of a camera that fingers move: a pivot that is dragged and kept in a box, and a child at a distance.
namespace Engine {

/// The share of the remaining way to go in this frame. A negative `damping` goes all the way.
float DampingFactor(float damping);

/// Finds the point under a finger on an upright plane of the world, as the main camera sees it.
struct ScreenDepth {
    static void Describe(Fields<ScreenDepth>& f);

    /// None when the plane is not under that screen position.
    std::optional<Vec3> Convert(Vec2 screenPosition) const;

    float z = 0;
};

/// Moves its node against the fingers, so that the world follows them. Fingers that started over the interface do not
/// count.
class DragCamera : public Component {
public:
    static void Describe(Fields<DragCamera>& f);

private:
    void OnUpdate() override;
    void OnDisable() override { remaining_ = {}; }

    ScreenDepth screenDepth_;
    float damping_ = -1;
    Vec3 remaining_{};
};

/// Keeps its node's world position inside a box.
class ConstrainToBox : public Component {
public:
    static void Describe(Fields<ConstrainToBox>& f);

private:
    void OnLateUpdate() override;

    Vec3 center_{};
    Vec3 size_{1, 1, 1};
};

/// Turns its node about y as it moves along x, so that a camera behind it swings round what it looks at.
class OrbitWithPosition : public Component {
public:
    static void Describe(Fields<OrbitWithPosition>& f);

private:
    void OnLateUpdate() override;

    float degreesPerUnit_ = 0;
};

/// Holds its node behind its parent, along its own forward axis, and short of any collider in between.
class MaintainDistance : public Component {
public:
    static void Describe(Fields<MaintainDistance>& f);

    float Distance() const { return distance_; }
    void SetDistance(float distance) { distance_ = Clamp(distance, clampMin_, clampMax_); }
    float ClampMin() const { return clampMin_; }
    float ClampMax() const { return clampMax_; }
    void SetCollisionLayers(LayerMask layers) { collisionLayers_ = layers; }

private:
    void OnLoaded() override { Place(distance_); }
    void OnLateUpdate() override;
    void Place(float distance);

    float distance_ = 10;
    float clampMin_ = 0;
    float clampMax_ = kInfinity;
    LayerMask collisionLayers_;
};

}  // namespace Engine
