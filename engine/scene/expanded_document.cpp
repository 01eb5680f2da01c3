/*
 * Writes out a scene or template file as one JSON tree without nested templates. `Expand` starts
 * from a copy of the node's template, if it has one, and `Apply` lays the node's own members over
 * it. Loading that template comes back through `LoadExpanded`, so templates within templates are
 * resolved first.
 */
#include "engine/scene/expanded_document.h"

#include "engine/assets/read_value.h"
#include "engine/base/json.h"

namespace Engine {
namespace {

constexpr int kDeepestNesting = 16;

Json Expand(const Source& node);

struct ExpandedDocument {
    static std::shared_ptr<ExpandedDocument> Load(const std::string& path) {
        // Counts the loads now in progress, one inside another. A template that contains itself
        // would recurse without end; here the 17th nested load throws. The guard below counts down
        // again even when a load throws.
        static int depth = 0;
        if (depth == kDeepestNesting) throw ContentError(path + ".json", "template", "contains itself");
        struct Nesting {
            Nesting() { ++depth; }
            ~Nesting() { --depth; }
        } nesting;

        const auto document = Assets::Document(path);
        const Source::Origin origin{path + ".json"};
        auto expanded = std::make_shared<ExpandedDocument>();
        expanded->json = Expand(Source(*document, origin));
        return expanded;
    }

    Json json;
};

/// The first descendant that `path` names; each of its steps may skip levels.
Json* FindDescendant(Json& node, std::string_view path) {
    const auto children = node.find("children");
    if (children == node.end()) return nullptr;
    const auto slash = path.find('/');
    for (Json& child : *children) {
        const auto name = child.find("name");
        if (name == child.end() || *name != path.substr(0, slash)) continue;
        if (slash == std::string_view::npos) return &child;
        if (Json* found = FindDescendant(child, path.substr(slash + 1))) return found;
    }
    // Only when no direct child leads to a match is the whole path tried further down. "Arm/Hand"
    // thus finds an Arm at any depth, then a Hand at any depth below it.
    for (Json& child : *children) {
        if (Json* found = FindDescendant(child, path)) return found;
    }
    return nullptr;
}

void Apply(Json& node, const Source& patch) {
    for (const auto& [key, value] : patch.Members()) {
        // Children are added after those of the template and never replace them; changing an
        // existing one takes an override.
        if (key == "children" || key == "nodes") {
            if (!node.contains(key)) node[key] = Json::array();
            for (const Source& child : value.Items()) node[key].push_back(Expand(child));
        } else if (key == "components" && node.contains(key)) {
            // A merge patch changes only the members it names, and a null removes one. The other
            // keys, below, are replaced whole.
            node[key].merge_patch(value.Raw());
        } else if (key != "template" && key != "overrides") {
            node[key] = value.Raw();
        }
    }
    // Runs after the loop above, so a path can also name a child that this same patch has added.
    if (const auto overrides = patch.Find("overrides")) {
        for (const auto& [path, changes] : overrides->Members()) {
            Json* target = FindDescendant(node, path);
            if (!target) changes.Fail("there is no such node to override");
            Apply(*target, changes);
        }
    }
}

Json Expand(const Source& node) {
    const auto base = node.Find("template");
    Json expanded = base ? *Detail::LoadReferenced(*base, LoadExpanded) : Json::object();
    Apply(expanded, node);
    // Set last, because the copied base may already carry the key from a template of its own.
    if (base) expanded[kTemplateFileKey] = base->String() + ".json";
    return expanded;
}

}  // namespace

std::shared_ptr<const Json> LoadExpanded(const std::string& path) {
    // The returned pointer points at the JSON but shares ownership of the whole document, which
    // keeps it alive.
    const auto document = Assets::Resource<ExpandedDocument>(path);
    return {document, &document->json};
}

}  // namespace Engine
