/*
 * Builds nodes from an expanded JSON document in two passes. The first makes the nodes, attaches
 * their components and queues each component's JSON; the second reads that queue, when the nodes a
 * field may refer to already exist. The queue holds pointers into the document, which the
 * builder's shared pointer keeps in memory. Loaded hooks are a separate step: Instantiate runs
 * them itself, and other callers do so after building. The list of roots serves both as the result
 * and as what Discard destroys after a failure.
 */
#include "engine/scene/node_builder.h"

#include "engine/assets/fields.h"
#include "engine/scene/expanded_document.h"
#include "engine/scene/world.h"

namespace Engine {

NodeBuilder::NodeBuilder(const std::string& path) : document_(LoadExpanded(path)), origin_{path + ".json"} {}

std::vector<Node*> NodeBuilder::BuildScene(Scene& scene) {
    const Source file(*document_, origin_);
    for (const auto& [key, value] : file.Members()) {
        // Thrown before Build makes the first node, so there is nothing to discard.
        if (key != "nodes") value.Fail("a scene has only \"nodes\"");
    }
    Build(file.Get("nodes").Items(), nullptr, scene);
    return roots_;
}

Node& NodeBuilder::BuildTemplate(Node* parent, Scene& scene) {
    Build({Source(*document_, origin_)}, parent, scene);
    return *roots_.front();
}

void NodeBuilder::RunLoadedHooks() {
    for (const Unread& unread : components_) {
        // The handle is tested because an earlier hook may have destroyed this component.
        if (unread.component) unread.component->OnLoaded();
    }
}

Node& NodeBuilder::Instantiate(const Placement& placement) {
    Node& root = BuildTemplate(placement.parent, Scenes::Active());
    if (placement.position) root.SetPosition(*placement.position);
    if (placement.rotation) root.SetRotation(*placement.rotation);
    // Written straight to the field, so that it takes effect only in the RefreshActivity below,
    // after injection.
    if (placement.active) root.isActiveSelf_ = *placement.active;
    try {
        RunLoadedHooks();
        root.Inject(placement.container ? *placement.container : root.GetContainer());
    } catch (...) {
        Discard();
        throw;
    }
    root.RefreshActivity();
    return root;
}

void NodeBuilder::Build(const std::vector<Source>& roots, Node* parent, Scene& scene) {
    try {
        for (const Source& description : roots) {
            // The root is recorded before it is filled, so that Discard also reaches a tree whose
            // description fails halfway.
            Fill(*roots_.emplace_back(&World::Current().NewNode(parent, scene)), description, "");
        }
        // Set once all trees stand and before the first field is read, since ReadComponent hands
        // this origin to the sources it reads from.
        origin_.roots = roots_;
        for (const Unread& unread : components_) ReadComponent(unread);
    } catch (...) {
        Discard();
        throw;
    }
}

void NodeBuilder::Fill(Node& node, const Source& description, const std::string& parentLabel) {
    if (const auto name = description.Find("name")) node.name_ = name->String();
    // The parent's layer comes first and the node's own "layer" overrides it. Parents are filled
    // before their children, so a layer passes down until a descendant names another.
    if (node.parent_) node.layer_ = node.parent_->layer_;
    if (const auto layer = description.Find("layer")) ReadValue(*layer, node.layer_);

    std::string label = parentLabel + node.name_;
    if (const auto file = description.Find(kTemplateFileKey)) label += " (from " + file->String() + ")";
    std::vector<Source> children;
    for (const auto& [key, value] : Source(description.Raw(), origin_, label).Members()) {
        if (key == "active") {
            ReadValue(value, node.isActiveSelf_);
        } else if (key == "position") {
            ReadValue(value, node.localPosition_);
        } else if (key == "rotation") {
            ReadValue(value, node.localRotation_);
        } else if (key == "scale") {
            ReadValue(value, node.localScale_);
        } else if (key == "children") {
            children = value.Items();
        } else if (key == "components") {
            for (const auto& [type, fields] : value.Members()) {
                // The class is what precedes '#', or the whole key without one: "Image#2" makes an
                // "Image", and the label keeps the full key. This lets one JSON object hold
                // several components of a class.
                auto component = CreateObject<Component>(std::string_view(type).substr(0, type.find('#')), fields);
                components_.push_back({&node.Attach(std::move(component)), &fields.Raw(), label + ": " + type});
            }
        } else if (key != "name" && key != "layer" && key != kTemplateFileKey) {
            value.Fail("a node has no such key");
        }
    }
    // Left until the loop is over, so that a node's components are queued before those of its
    // descendants, whatever the order of its keys. Fields are read and loaded hooks run in that
    // order.
    for (const Source& child : children) Fill(World::Current().NewNode(&node, node.GetScene()), child, label + "/");
}

void NodeBuilder::ReadComponent(const Unread& unread) {
    Component& component = *unread.component;
    origin_.node = &component.GetNode();
    const Source fields(*unread.fields, origin_, unread.label);
    if (const auto enabled = fields.Find("enabled")) component.isEnabled_ = enabled->Bool();
    // An array adds one entry per identifier, so ["a", "b"] binds the component twice. A string
    // adds one entry, true adds one without an identifier, and false adds none.
    if (const auto bind = fields.Find("bind"); bind && bind->IsArray()) {
        for (const Source& id : bind->Items()) bound_.emplace_back(&component, id.String());
    } else if (bind && (bind->IsString() || bind->Bool())) {
        bound_.emplace_back(&component, bind->IsString() ? bind->String() : "");
    }
    ReadObject(fields, component, {"enabled", "bind"});
}

void NodeBuilder::Discard() {
    for (Node* root : roots_) root->DestroyNow();
}

}  // namespace Engine
