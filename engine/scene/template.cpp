/*
 * Resolves templates to documents and hands them to NodeBuilder, either for a live instance or for
 * one shared prototype per path, cached in the World.
 */
#include "engine/scene/template.h"

#include "engine/assets/assets.h"
#include "engine/scene/node_builder.h"
#include "engine/scene/world.h"

namespace Engine {

Template Template::FromJson(std::string_view json) {
    // Gives each inline template a path of its own, "inline/1", "inline/2" and so on.
    static int serial = 0;
    Template result("inline/" + std::to_string(++serial));
    Assets::Define(result.Path(), json);
    return result;
}

const Node& Template::Prototype() const {
    World& world = World::Current();
    // A map's references survive insertions, so building this prototype may add others.
    Handle<Node>& prototype = world.prototypes[path_];
    if (!prototype) {
        NodeBuilder builder(path_);
        // Stored before the hooks run, so a hook asking for the same prototype gets this one
        // instead of building another.
        prototype = &builder.BuildTemplate(nullptr, world.dormant);
        builder.RunLoadedHooks();
    }
    return *prototype;
}

void ReadValue(const Source& source, Template& value) {
    value = source.IsNull() ? Template() : Template(source.String());
    if (value && !Assets::HasDocument(value.Path())) source.Fail("there is no template \"" + value.Path() + "\"");
}

Node& Instantiate(const Template& original, const Placement& placement) {
    if (!original) throw std::logic_error("There is no template to instantiate.");
    return NodeBuilder(original.Path()).Instantiate(placement);
}

}  // namespace Engine
