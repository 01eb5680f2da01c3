/*
 * Keeps the tree of nodes: its links, activity, poses, components and destruction. Changes to
 * activity are first marked through the subtree, and only then do the components' hooks run. World
 * poses are computed when asked for and marked stale when something above them changes. Changes to
 * the tree, to activity or to the component lists also raise one shared version number.
 */
#include "engine/scene/node.h"

#include "engine/assets/type_registry.h"
#include "engine/di/container.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

std::uint64_t hierarchyVersion = 0;

}  // namespace

Node::Node() = default;

Node::~Node() = default;

Node& Node::Create(std::string name, Node* parent) {
    Node& node = World::Current().NewNode(parent, Scenes::Active());
    node.name_ = std::move(name);
    if (parent) node.layer_ = parent->layer_;
    // A container is taken only where injection has already happened or can no longer be waited
    // for. Otherwise it stays null, and the later `Inject` of the subtree reaches this node too.
    if (parent ? parent->container_ != nullptr : node.scene_->IsLoaded() || node.scene_->container_) {
        node.container_ = node.GetContainer().shared_from_this();
    }
    node.RefreshActivity();
    return node;
}

void Node::Destroy(Seconds delay) {
    World::Current().DestroyLater(*this, delay);
}

void Node::DestroyNow() {
    if (std::exchange(isDying_, true)) return;
    // With `isDying_` set this switches off the whole subtree, so its running components are all
    // disabled before the first `OnDestroy`.
    RefreshActivity();
    DestroySubtree();
}

void Node::DestroySubtree() {
    if (!IsAlive()) return;
    isDying_ = true;
    // `Collect` returns a copy, so a hook may add or remove components without upsetting the loop.
    // A parent's hooks run before its children's; each child then unlinks itself, which is what
    // empties the list.
    for (Component* component : Collect(false, Inactive::Include)) component->RunDestroyHooks();
    while (!children_.empty()) children_.front()->DestroySubtree();
    // One of the hooks may have destroyed an ancestor, and this node with it.
    if (!IsAlive()) return;

    // Collected afresh, since the hooks may have changed the components.
    for (Component* component : Collect(false, Inactive::Include)) component->EndLifetime();
    EndLifetime();
    // Found before `Unlink` clears the parent, and stored afterwards, so that `GetScene` still
    // answers for the destroyed node.
    Scene& scene = GetScene();
    Unlink();
    scene_ = &scene;
    World::Current().Bury(*this);
}

std::string Node::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

Scene& Node::GetScene() const {
    return parent_ ? parent_->GetScene() : *scene_;
}

Container& Node::GetContainer() const {
    if (container_) return *container_;
    return parent_ ? parent_->GetContainer() : scene_->GetContainer();
}

void Node::SetActive(bool active) {
    if (std::exchange(isActiveSelf_, active) != active) RefreshActivity();
}

void Node::RefreshActivity() {
    ++hierarchyVersion;
    std::vector<Component*> changed;
    // All flags are settled before any hook runs, so a hook sees the final activity of the whole
    // subtree, not a half-changed one.
    MarkActivity(changed);
    for (Component* component : changed) component->Refresh();
}

void Node::MarkActivity(std::vector<Component*>& changed) {
    const bool active = isActiveSelf_ && !isDying_ && (parent_ ? parent_->isActiveInHierarchy_ : scene_->IsLoaded());
    // Descendants depend on this flag, so if it is unchanged they need no visit. Switching a node
    // under an inactive parent therefore runs no hooks.
    if (std::exchange(isActiveInHierarchy_, active) == active) return;
    for (const auto& component : components_) changed.push_back(component.get());
    for (Node* child : children_) child->MarkActivity(changed);
}

void Node::SetParent(Node* parent, KeepPose keep) {
    if (parent == parent_ || isDying_) return;
    // `IsWithin` is true for the node itself too, so this rules out both self-parenting and
    // cycles.
    if (parent && (parent->IsWithin(*this) || !parent->IsAlive())) {
        throw std::logic_error(Path() + " cannot become a child of " + parent->Path() + ".");
    }
    // The world pose and scene must be read before `Unlink`, which clears the parent they are
    // derived from.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = WorldScale();
    Scene& scene = GetScene();
    Unlink();
    Link(parent, scene);
    if (keep == KeepPose::World) {
        SetPosition(position);
        SetRotation(rotation);
        // With a local scale of 1, `WorldScale` gives what the new ancestors contribute. If they
        // give 3 and the node had 6, its local scale becomes 2. The rotation is set first because
        // `WorldScale` measures along the node's axes.
        SetLocalScale(Vec3(1));
        SetLocalScale(SafeDivide(scale, WorldScale()));
    }
    RefreshActivity();
}

std::vector<Node*>& Node::Siblings() const {
    return parent_ ? parent_->children_ : scene_->roots_;
}

void Node::Link(Node* parent, Scene& scene) {
    parent_ = parent;
    scene_ = parent ? nullptr : &scene;
    Siblings().push_back(this);
    InvalidatePose();
    ++hierarchyVersion;
}

void Node::Unlink() {
    std::erase(Siblings(), this);
    parent_ = nullptr;
    ++hierarchyVersion;
}

int Node::SiblingIndex() const {
    return static_cast<int>(std::ranges::find(Siblings(), this) - Siblings().begin());
}

void Node::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    if (std::erase(siblings, this) == 0) return;
    // The node is already out of the list, so the index counts among the others. With three
    // siblings in all, 2 and 5 both make it the last.
    siblings.insert(siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size())), this);
    ++hierarchyVersion;
}

bool Node::IsWithin(const Node& ancestor) const {
    return this == &ancestor || (parent_ && parent_->IsWithin(ancestor));
}

Node* Node::FindDescendant(std::string_view name) const {
    for (Node* child : children_) {
        if (child->name_ == name) return child;
        if (Node* found = child->FindDescendant(name)) return found;
    }
    return nullptr;
}

std::uint64_t Node::HierarchyVersion() {
    return hierarchyVersion;
}

void Node::SetLocalPosition(Vec3 position) {
    if (std::exchange(localPosition_, position) != position) InvalidatePose();
}

void Node::SetLocalRotation(Quat rotation) {
    // Kept at unit length because the conjugate serves as the inverse elsewhere.
    localRotation_ = glm::normalize(rotation);
    InvalidatePose();
}

void Node::SetLocalScale(Vec3 scale) {
    if (std::exchange(localScale_, scale) != scale) InvalidatePose();
}

void Node::InvalidatePose() {
    // The descendants of a stale node are stale already.
    if (std::exchange(isPoseStale_, true)) return;
    for (Node* child : children_) child->InvalidatePose();
}

const Mat4& Node::WorldMatrix() const {
    // Computing a pose first brings the ancestors up to date. A fresh node thus never sits under a
    // stale one, which is what lets `InvalidatePose` stop early.
    if (std::exchange(isPoseStale_, false)) {
        const Mat4 local = Trs(localPosition_, localRotation_, localScale_);
        worldMatrix_ = parent_ ? parent_->WorldMatrix() * local : local;
        // Relies on the line above having just refreshed the parent's rotation.
        worldRotation_ = parent_ ? parent_->worldRotation_ * localRotation_ : localRotation_;
    }
    return worldMatrix_;
}

Quat Node::Rotation() const {
    // Called for its side effect: it updates `worldRotation_` if the pose is stale.
    WorldMatrix();
    return worldRotation_;
}

Vec3 Node::WorldScale() const {
    // Taking the rotation out of the matrix leaves the scale on the diagonal. Any shear from the
    // ancestors lies off it and is dropped.
    const glm::mat3 scaled = glm::mat3_cast(glm::conjugate(Rotation())) * glm::mat3(WorldMatrix());
    return {scaled[0][0], scaled[1][1], scaled[2][2]};
}

void Node::SetPosition(Vec3 position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Node::SetRotation(Quat rotation) {
    SetLocalRotation(parent_ ? glm::conjugate(parent_->Rotation()) * rotation : rotation);
}

void Node::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    const Quat turn = AngleAxis(degrees, axis);
    // Turns the offset from the point: a node at x = 3, turned by 180 degrees about the vertical
    // axis through x = 1, lands at x = -1.
    SetPosition(point + turn * (Position() - point));
    SetRotation(turn * Rotation());
}

Vec3 Node::InverseTransformPoint(Vec3 world) const {
    // Undoes the transforms from the root down, and in each node the position, then the rotation,
    // then the scale. At local position 1 with scale 2 and no parent, world 5 becomes (5 - 1) / 2
    // = 2.
    const Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    return SafeDivide(glm::conjugate(localRotation_) * (inParent - localPosition_), localScale_);
}

std::vector<Component*> Node::Collect(bool deep, Inactive inactive) const {
    std::vector<Component*> all;
    if (deep) {
        CollectDeep(all, inactive);
    } else {
        for (const auto& component : components_) all.push_back(component.get());
    }
    return all;
}

void Node::CollectDeep(std::vector<Component*>& into, Inactive inactive) const {
    for (const auto& component : components_) into.push_back(component.get());
    for (const Node* child : children_) {
        // Tests the child's own switch, so a search still works below an inactive ancestor. A
        // child that is switched off hides its whole subtree.
        if (child->isActiveSelf_ || inactive == Inactive::Include) child->CollectDeep(into, inactive);
    }
}

void Node::ThrowMissing(const std::type_info& type) const {
    throw std::logic_error(Path() + " has no " + TypeName(type) + ".");
}

Component& Node::AddComponent(std::unique_ptr<Component> component) {
    // Runs before the component is attached, so its hook cannot use `GetNode` yet.
    component->OnLoaded();
    return Add(std::move(component));
}

Component& Node::Add(std::unique_ptr<Component> component) {
    Component& added = Attach(std::move(component));
    // While its scene or template is still being loaded, it is injected with the rest.
    if (container_) container_->Inject(added);
    // Comes after injection, so that `OnCreate` and `OnEnable` can use what was injected.
    added.Refresh();
    return added;
}

Component& Node::Attach(std::unique_ptr<Component> component) {
    ++hierarchyVersion;
    component->node_ = this;
    return *components_.emplace_back(std::move(component));
}

void Node::Remove(Component& component) {
    ++hierarchyVersion;
    // The component must belong to this node, as the result is used without a check.
    const auto found = std::ranges::find(components_, &component, &std::unique_ptr<Component>::get);
    World::Current().Bury(std::move(*found));
    components_.erase(found);
}

void Node::Inject(Container& container) {
    // What an installer or a service instantiated while the scene loaded has been injected already.
    if (container_) return;
    // Set before the components are injected, so that whatever one of them adds to this node
    // meanwhile is injected at once by `Add` or `Create`.
    container_ = container.shared_from_this();
    // A copy, because injection may add children. Those already have their container and need no
    // visit.
    const std::vector<Node*> children = children_;
    for (Component* component : Collect(false, Inactive::Include)) {
        try {
            container.Inject(*component);
        } catch (const std::logic_error& error) {
            // Adds the node's path and the component's type to the message; other kinds of
            // exception pass through unchanged.
            throw std::logic_error(Path() + ": " + TypeName(typeid(*component)) + ": " + error.what());
        }
    }
    for (Node* child : children) child->Inject(container);
}

}  // namespace Engine
