#pragma once

#include <optional>

#include "engine/base/event.h"
#include "engine/physics/shape.h"
#include "engine/scene/component.h"
#include "engine/scene/layer.h"

namespace Engine {

/// Gives its node a shape for casts, contacts and triggers. It moves with the nearest `Rigidbody` at or above it.
class Collider : public Component {
public:
    static void Describe(Fields<Collider>& f);

    /// A trigger stops nothing; it reports the solid colliders that enter it.
    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool isTrigger) { isTrigger_ = isTrigger; }
    /// Two colliders meet only when each has the layer of the other's node here. Casts ignore it.
    LayerMask ContactLayers() const { return contactLayers_; }
    void SetContactLayers(LayerMask layers) { contactLayers_ = layers; }
    bool CanMeet(const Collider& other) const;

    /// At the node's present scale.
    const Shape& WorldShape() const;
    Pose WorldPose() const;
    /// Only convex colliders set off triggers, act as triggers or collide as part of a dynamic body.
    virtual bool IsConvex() const { return true; }

    /// Fired on a trigger, in the physics step, for a solid convex collider that has come to touch it or has passed
    /// through it since the step before. Neither needs a `Rigidbody`.
    Event<Collider&> TriggerEntered;

protected:
    void OnEnable() override;
    void OnDisable() override;

    virtual Shape BuildShape(Vec3 scale) const = 0;
    /// Of the shape within the node.
    virtual Quat Orientation() const { return {}; }
    void InvalidateShape() { shape_.reset(); }

private:
    Vec3 center_;
    bool isTrigger_ = false;
    LayerMask contactLayers_ = LayerMask::Everything();
    mutable std::optional<Shape> shape_;
    mutable Vec3 shapeScale_;
};

class SphereCollider : public Collider {
public:
    static void Describe(Fields<SphereCollider>& f);

protected:
    Shape BuildShape(Vec3 scale) const override;

private:
    float radius_ = 0.5f;
};

class BoxCollider : public Collider {
public:
    static void Describe(Fields<BoxCollider>& f);

protected:
    Shape BuildShape(Vec3 scale) const override { return Shape::Box(size_ * scale); }

private:
    Vec3 size_{1.0f};
};

class CapsuleCollider : public Collider {
public:
    enum class Axis { X, Y, Z };

    static void Describe(Fields<CapsuleCollider>& f);

protected:
    Shape BuildShape(Vec3 scale) const override;
    Quat Orientation() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Axis axis_ = Axis::Y;
};

}  // namespace Engine
