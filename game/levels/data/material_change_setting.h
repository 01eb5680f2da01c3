#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "game/prelude.h"

namespace Engine {
class Material;
class MeshRenderer;
}  // namespace Engine

namespace Sanavel {

/// One material slot of a renderer, and what goes into it for each of the clinic's variants.
struct MaterialChangeSetting {
    static void Describe(Fields<MaterialChangeSetting>& f);

    /// Leaves the renderer alone when that variant has no material.
    void Set(int materialIndex) const;

    Handle<MeshRenderer> renderer;
    int index = 0;
    std::vector<std::shared_ptr<Material>> materials;
};

}  // namespace Sanavel
