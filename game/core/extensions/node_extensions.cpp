/*
 * Adds helpers for nodes, renderers and bodies as static functions that work on the objects passed
 * in and keep no state. The single-axis position setters funnel into `SetXY` or `SetXZ`, which
 * read the coordinate to be kept and write the whole world position back. The bounds queries share
 * one walk over the renderers below a node, and scaling builds on the visible variant. Visibility
 * is tested for a node by its position alone, but for a renderer by its whole world box.
 */
#include "game/core/extensions/node_extensions.h"

#include "engine/animation/animator.h"
#include "engine/assets/fields.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/box_math.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "game/core/extensions/vector_extensions.h"

namespace Sanavel {
namespace {

Bounds BoxAround(const Node& node, bool onlyEnabled) {
    // Starts without a box so that the first renderer sets it; a union that began with `Bounds{}`
    // would draw that default box in as well.
    std::optional<Bounds> box;
    for (const Renderer* renderer : node.GetComponentsInChildren<Renderer>()) {
        if (onlyEnabled && !renderer->IsEnabled()) continue;
        box = box ? Union(*box, renderer->WorldBounds()) : renderer->WorldBounds();
    }
    return box.value_or(Bounds{});
}

}  // namespace

void TransformExtensions::SetX(Node& transform, float x) {
    SetXY(transform, x, transform.Position().y);
}

void TransformExtensions::SetY(Node& transform, float y) {
    SetXY(transform, transform.Position().x, y);
}

void TransformExtensions::SetZ(Node& transform, float z) {
    SetXZ(transform, transform.Position().x, z);
}

void TransformExtensions::SetXY(Node& transform, float x, float y) {
    transform.SetPosition({x, y, transform.Position().z});
}

void TransformExtensions::SetXZ(Node& transform, float x, float z) {
    transform.SetPosition({x, transform.Position().y, z});
}

void TransformExtensions::ResetTransformation(Node& trans) {
    trans.SetPosition({});
    trans.SetLocalRotation({});
    trans.SetLocalScale(Vec3(1));
}

void TransformExtensions::CenterOnChildren(Node& aParent) {
    const std::vector<Node*>& children = aParent.Children();
    if (children.empty()) return;
    Vec3 sum;
    for (const Node* child : children) sum += child->Position();
    // Must be computed before anything moves. With the parent at x = 0 and children at 2 and 4,
    // the shift is 3: moving the parent carries the children to 5 and 7, and the loop takes them
    // back to 2 and 4. The check for no children above also prevents a division by zero.
    const Vec3 shift = sum / static_cast<float>(children.size()) - aParent.Position();
    AddToPosition(aParent, shift);
    for (Node* child : children) AddToPosition(*child, -shift);
}

void TransformExtensions::SetLayer(Node& root, Layer layer) {
    root.SetLayer(layer);
    for (Node* child : root.Children()) SetLayer(*child, layer);
}

bool TransformExtensions::IsVisibleToCamera(const Node* transform, const Camera* camera) {
    return transform && Vector3Extensions::IsVisibleToCamera(transform->Position(), camera);
}

bool TransformExtensions::IsTemplate(const Node& transform) {
    return SceneObjectExtensions::IsTemplate(transform);
}

Vec3 TransformExtensions::GetRootCanvasPosition(const Node& transform) {
    const auto* canvas = transform.GetComponentInParent<Canvas>();
    return canvas ? canvas->Root().GetNode().InverseTransformPoint(transform.Position()) : Vec3();
}

Component& SceneObjectExtensions::CopyComponent(Node& destination, const Component& original) {
    // Looks up the class of the object itself, not the static type `Component`, so a derived
    // component is copied whole.
    const TypeInfo* type = FindType(typeid(original));
    if (!type) throw std::logic_error(TypeName(typeid(original)) + " is not a registered type and cannot be copied");
    std::unique_ptr<Object> copy = type->create();
    FieldPass pass(original);
    type->describe(*copy, pass);
    // Added only after `describe` has filled the fields, so hooks that run on adding see the
    // copied values. The downcast holds because the object was created from the type of an
    // existing component, and `release` passes its ownership to the new pointer.
    return destination.AddComponent(std::unique_ptr<Component>(static_cast<Component*>(copy.release())));
}

Bounds SceneObjectExtensions::GetVisibleBounds(const Node& node) {
    return BoxAround(node, true);
}

Bounds SceneObjectExtensions::GetBounds(const Node& node) {
    return BoxAround(node, false);
}

void SceneObjectExtensions::ScaleToBounds(Node& node, const Bounds& target) {
    const Vec3 size = GetVisibleBounds(node).Size();
    // The smallest ratio wins, so that no axis outgrows the target: a size of (2, 4, 0) in a
    // target of (4, 4, 1) gives min(2, 1) = 1. If no axis has extent, the factor stays infinite
    // and the scale is left alone.
    float factor = kInfinity;
    for (int axis = 0; axis < 3; ++axis) {
        if (size[axis] > 0) factor = std::min(factor, target.Size()[axis] / size[axis]);
    }
    if (std::isfinite(factor)) node.SetLocalScale(node.LocalScale() * factor);
}

bool SceneObjectExtensions::IsTemplate(const Node& node) {
    return !node.GetScene().IsLoaded();
}

Color MeshFilterExtensions::GetMeshColor(const MeshRenderer& meshFilter) {
    return meshFilter.VertexColor();
}

bool RendererExtensions::IsVisibleFrom(const Renderer& renderer, const Camera& camera) {
    return camera.Sees(renderer.WorldBounds());
}

bool AnimatorExtensions::HasParameter(const Animator& animator, std::string_view paramName) {
    return animator.HasParameter(paramName);
}

void Rigidbody2DExtensions::AddExplosionForce(Rigidbody& body, float explosionForce, Vec3 explosionPosition,
                                              float explosionRadius) {
    const Vec3 away = body.GetNode().Position() - explosionPosition;
    const float distance = glm::length(away);
    // Also covers a radius of zero, which would otherwise be divided by below.
    if (distance >= explosionRadius) return;
    // Z is dropped after normalising, so an offset in depth weakens the push in the plane. In the
    // plane, a force of 10 with radius 4 at distance 1 pushes with 10 * 0.75 = 7.5.
    body.AddForce(Vector3Extensions::WithZ(Normalized(away), 0) * explosionForce * (1 - distance / explosionRadius));
}

void Rigidbody2DExtensions::AddExplosionForce(Rigidbody& body, float explosionForce, Vec3 explosionPosition,
                                              float explosionRadius, float upliftModifier) {
    AddExplosionForce(body, explosionForce, explosionPosition, explosionRadius);
    // Needs its own check for a zero radius, since the call above returns early without stopping
    // this one.
    if (explosionRadius != 0) body.AddForce(kUp * explosionForce * (1 - upliftModifier / explosionRadius));
}

}  // namespace Sanavel
