#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/layer.h"

namespace Engine {

class Container;
class Scene;

enum class KeepPose { Local, World };
enum class Inactive { Skip, Include };

/// A scene object: a name, a pose, ordered children and components. Its memory lasts until the end of the frame in
/// which it is destroyed; hold it longer through a `Handle`.
class Node : public Object {
public:
    /// An empty node under `parent`, or at the root of the active scene.
    static Node& Create(std::string name, Node* parent = nullptr);
    /// Use `Create`.
    Node();
    Node(const Node&) = delete;
    ~Node() override;

    /// At the end of the frame in which `delay` of scaled time has passed.
    void Destroy(Seconds delay = {});
    void DestroyNow();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    /// "Root/Child/Grandchild"
    std::string Path() const;
    Layer GetLayer() const { return layer_; }
    void SetLayer(Layer layer) { layer_ = layer; }
    Scene& GetScene() const;
    /// The container that injected it, or else its parent's or its scene's.
    Container& GetContainer() const;

    bool IsActiveSelf() const { return isActiveSelf_; }
    bool IsActiveInHierarchy() const { return isActiveInHierarchy_; }
    void SetActive(bool active);

    // Hierarchy.
    Node* Parent() const { return parent_; }
    /// Copy it before re-parenting or destroying at once in a loop.
    const std::vector<Node*>& Children() const { return children_; }
    /// Becomes the last child; with no parent, a root of its present scene.
    void SetParent(Node* parent, KeepPose keep = KeepPose::World);
    int SiblingIndex() const;
    /// Clamped, so a large index makes it the last.
    void SetSiblingIndex(int index);
    /// True for the node itself too.
    bool IsWithin(const Node& ancestor) const;
    /// The first descendant with this name, depth first, active or not.
    Node* FindDescendant(std::string_view name) const;
    /// Changes whenever any node is added, removed, re-parented, re-ordered or switched, or its components change.
    static std::uint64_t HierarchyVersion();

    // Pose relative to the parent.
    Vec3 LocalPosition() const { return localPosition_; }
    Quat LocalRotation() const { return localRotation_; }
    Vec3 LocalEulerAngles() const { return ToEuler(localRotation_); }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Euler(degrees)); }
    void SetLocalScale(Vec3 scale);

    // Pose in the world.
    Vec3 Position() const { return Vec3(WorldMatrix()[3]); }
    Quat Rotation() const;
    Vec3 EulerAngles() const { return ToEuler(Rotation()); }
    /// Along the node's own axes; approximate under a turned, unevenly scaled parent.
    Vec3 WorldScale() const;
    const Mat4& WorldMatrix() const;
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetEulerAngles(Vec3 degrees) { SetRotation(Euler(degrees)); }
    Vec3 Right() const { return Rotation() * kRight; }
    Vec3 Up() const { return Rotation() * kUp; }
    Vec3 Forward() const { return Rotation() * kForward; }
    /// About the node's own axes.
    void Rotate(Vec3 degrees) { SetLocalRotation(localRotation_ * Euler(degrees)); }
    void RotateAround(Vec3 point, Vec3 axis, float degrees);
    void LookAt(Vec3 point, Vec3 up = kUp) { SetRotation(LookRotation(point - Position(), up)); }

    Vec3 TransformPoint(Vec3 local) const { return Vec3(WorldMatrix() * Vec4(local, 1)); }
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return glm::conjugate(Rotation()) * world; }

    // Components. `T` may be a base class or an interface.
    /// Injects the new component and, on an active node, runs its creation and enable hooks.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        return static_cast<T&>(Add(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    /// One made elsewhere, whose fields are set: runs its loaded hook, then as above.
    Component& AddComponent(std::unique_ptr<Component> component);
    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }
    /// Throws std::logic_error when there is none.
    template <class T>
    T& Require() const {
        if (T* found = GetComponent<T>()) return *found;
        ThrowMissing(typeid(T));
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        return Filter<T>(Collect(false, Inactive::Include));
    }
    /// This node's and its descendants', depth first. Only descendants are skipped for being switched off.
    template <class T>
    std::vector<T*> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        return Filter<T>(Collect(true, inactive));
    }
    template <class T>
    T* GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        const auto all = GetComponentsInChildren<T>(inactive);
        return all.empty() ? nullptr : all.front();
    }
    /// This node's, or the nearest ancestor's.
    template <class T>
    T* GetComponentInParent() const {
        T* found = GetComponent<T>();
        return found || !parent_ ? found : parent_->GetComponentInParent<T>();
    }

private:
    friend class Component;
    friend class NodeBuilder;
    friend class Scene;
    friend class Scenes;
    friend class World;

    template <class T>
    static std::vector<T*> Filter(const std::vector<Component*>& components) {
        std::vector<T*> matching;
        for (Component* component : components) {
            if (auto* found = dynamic_cast<T*>(component)) matching.push_back(found);
        }
        return matching;
    }
    std::vector<Component*> Collect(bool deep, Inactive inactive) const;
    void CollectDeep(std::vector<Component*>& into, Inactive inactive) const;
    [[noreturn]] void ThrowMissing(const std::type_info& type) const;

    Component& Add(std::unique_ptr<Component> component);
    Component& Attach(std::unique_ptr<Component> component);
    void Remove(Component& component);
    /// Injects this subtree.
    void Inject(Container& container);

    std::vector<Node*>& Siblings() const;
    void Link(Node* parent, Scene& scene);
    void Unlink();
    /// Works out who is active now, then runs the hooks of those for whom that changed.
    void RefreshActivity();
    void MarkActivity(std::vector<Component*>& changed);
    void DestroySubtree();
    void InvalidatePose();

    std::string name_;
    Layer layer_;
    Scene* scene_ = nullptr;  ///< Of a root; the others ask their parent.
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    std::shared_ptr<Container> container_;
    std::vector<std::unique_ptr<Component>> components_;

    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
    mutable Mat4 worldMatrix_;
    mutable Quat worldRotation_;
    mutable bool isPoseStale_ = true;

    bool isActiveSelf_ = true;
    bool isActiveInHierarchy_ = false;
    bool isDying_ = false;
};

}  // namespace Engine
