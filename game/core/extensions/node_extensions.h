#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/prelude.h"

namespace Engine {
class Animator;
class Camera;
class MeshRenderer;
class Renderer;
class Rigidbody;
}  // namespace Engine

namespace Sanavel {

/// Positions are in the world unless a name says otherwise.
struct TransformExtensions {
    struct Placing {
        Vec3 position;
        Quat rotation;
    };

    static void SetX(Node& transform, float x);
    static void SetY(Node& transform, float y);
    static void SetZ(Node& transform, float z);
    static void SetXY(Node& transform, float x, float y);
    static void SetXY(Node& transform, Vec2 xy) { SetXY(transform, xy.x, xy.y); }
    static void SetXZ(Node& transform, float x, float z);
    static void SetXZ(Node& transform, Vec2 xz) { SetXZ(transform, xz.x, xz.y); }
    static void AddToPosition(Node& transform, Vec3 vector) { transform.SetPosition(transform.Position() + vector); }
    static Placing Pose(const Node& transform) { return {transform.Position(), transform.Rotation()}; }
    static Placing LocalPose(const Node& transform) { return {transform.LocalPosition(), transform.LocalRotation()}; }
    /// To the world's origin, with no rotation or scale of its own.
    static void ResetTransformation(Node& trans);

    /// A copy, inactive children included.
    static std::vector<Node*> GetChildren(const Node& transform) { return transform.Children(); }
    /// Moves the parent to the mean position of its children, which stay where they are.
    static void CenterOnChildren(Node& aParent);
    /// "/Root/Arm/Hand"; empty for none.
    static std::string GetLongName(const Node* transform) { return transform ? "/" + transform->Path() : ""; }
    /// For all descendants too.
    static void SetLayer(Node& root, Layer layer);

    template <class T>
    static std::vector<T*> GetObjectsWithinProximity(const Node& transform, float proximity) {
        std::vector<T*> near = Scenes::FindAll<T>();
        std::erase_if(near, [&](const T* other) {
            return glm::distance(other->GetNode().Position(), transform.Position()) > proximity;
        });
        return near;
    }
    static bool IsVisibleToCamera(const Node* transform, const Camera* camera);
    static bool IsTemplate(const Node& transform);
    /// In the space of its root canvas; zero outside a canvas.
    static Vec3 GetRootCanvasPosition(const Node& transform);
};

struct SceneObjectExtensions {
    template <class T>
    static T& GetOrAddComponent(Node& node) {
        T* existing = node.GetComponent<T>();
        return existing ? *existing : node.AddComponent<T>();
    }

    /// Adds to `destination` a component of exactly the class of `original`, with a copy of each field that its class
    /// declares for content. The copy's hooks run after its fields are set, as for an authored one. Throws
    /// std::logic_error for a class that content cannot name.
    static Component& CopyComponent(Node& destination, const Component& original);

    /// The world box around the enabled renderers of the node and its active descendants; empty without any.
    static Bounds GetVisibleBounds(const Node& node);
    /// The same with the disabled renderers.
    static Bounds GetBounds(const Node& node);
    /// Scales it evenly until its visible box just fits the size of `target`. Axes without extent are left out.
    static void ScaleToBounds(Node& node, const Bounds& target);
    /// Whether it belongs to no loaded scene, as a template's prototype does.
    static bool IsTemplate(const Node& node);
};

struct MeshFilterExtensions {
    static Color GetMeshColor(const MeshRenderer& meshFilter);
};

struct RendererExtensions {
    static bool IsVisibleFrom(const Renderer& renderer, const Camera& camera);
};

struct AnimatorExtensions {
    static bool HasParameter(const Animator& animator, std::string_view paramName);
};

/// For bodies that move in the plane of x and y.
struct Rigidbody2DExtensions {
    /// Pushes away from the explosion, less and less up to its radius.
    static void AddExplosionForce(Rigidbody& body, float explosionForce, Vec3 explosionPosition, float explosionRadius);
    /// The uplift is added at any distance.
    static void AddExplosionForce(Rigidbody& body, float explosionForce, Vec3 explosionPosition, float explosionRadius,
                                  float upliftModifier);
};

}  // namespace Sanavel
