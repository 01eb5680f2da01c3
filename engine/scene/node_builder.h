#pragma once

#include "engine/assets/source.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"

namespace Engine {

/// Turns one scene or template file into nodes. All nodes and components are made before any field is read, so that
/// references can point forward. A failure destroys whatever was made.
class NodeBuilder {
public:
    explicit NodeBuilder(const std::string& path);

    // These two leave the nodes uninjected and inactive.
    std::vector<Node*> BuildScene(Scene& scene);
    Node& BuildTemplate(Node* parent, Scene& scene);
    void RunLoadedHooks();
    const std::vector<std::pair<Handle<Component>, std::string>>& Bound() const { return bound_; }

    Node& Instantiate(const Placement& placement);

private:
    struct Unread {
        Handle<Component> component;
        const Json* fields;
        std::string label;
    };

    void Build(const std::vector<Source>& roots, Node* parent, Scene& scene);
    void Fill(Node& node, const Source& description, const std::string& parentLabel);
    void ReadComponent(const Unread& unread);
    void Discard();

    std::shared_ptr<const Json> document_;
    Source::Origin origin_;
    std::vector<Node*> roots_;
    std::vector<Unread> components_;
    std::vector<std::pair<Handle<Component>, std::string>> bound_;
};

}  // namespace Engine
