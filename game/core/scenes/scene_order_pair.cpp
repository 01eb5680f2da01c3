/*
 * Reads a scene reference and its slot from JSON, refusing a scene that has no document and a
 * negative slot.
 */
#include "game/core/scenes/scene_order_pair.h"

#include <filesystem>

#include "engine/assets/fields.h"

namespace Sanavel {

std::string SceneReference::SceneName() const {
    return std::filesystem::path(scenePath_).stem();
}

void ReadValue(const Source& source, SceneReference& value) {
    value.SetScenePath(source.String());
    if (!Assets::HasDocument(std::filesystem::path(value.ScenePath()).replace_extension())) {
        source.Fail("there is no scene \"" + value.ScenePath() + "\"");
    }
}

void SceneOrderPair::Describe(Fields<SceneOrderPair>& f) {
    f.Required("sceneReference", &SceneOrderPair::sceneReference);
    // The slot may be a name or a number, so "MetaOrClinic" and 2 mean the same. When absent it
    // stays at `MainScene`, 0.
    if (const auto index = f.Take("orderIndex")) {
        f.Self().orderIndex = index->IsString() ? Read<OrderIndex>(*index) : Read<int>(*index);
    }
    f.Check(f.Self().orderIndex >= 0, "orderIndex", "cannot be negative");
}

}  // namespace Sanavel
