#pragma once

#include <span>

#include "engine/assets/model.h"

namespace Engine {

/// The weight at which a blend shape is fully applied.
inline constexpr float kFullWeight = 100;

/// Gives each vertex the mean direction of its triangles, weighted by their areas; up when they have none.
void RecalculateNormals(std::span<ModelVertex> vertices, std::span<const std::uint32_t> indices);

/// Adds the triangles of `piece` to `whole`, so that many small things that never move are one draw. `placement` must
/// scale every axis alike, and not mirror. Blend shapes and bones are left behind.
void AppendPlaced(ModelPart& whole, const ModelPart& piece, const glm::mat4& placement);

}  // namespace Engine
