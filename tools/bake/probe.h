#pragma once

#include <optional>
#include <string>

#include "engine/assets/model.h"
#include "engine/base/math.h"

namespace Studio {

struct SurfaceHit {
    Engine::Vec3 point;
    Engine::Vec3 normal;
    std::string part;
};

/// Where a ray first meets the outside of a model, or of its one part named `onlyPart` when that is not empty.
std::optional<SurfaceHit> Probe(const Engine::Model& model, const Engine::Ray& ray, std::string_view onlyPart = {});

}  // namespace Studio
