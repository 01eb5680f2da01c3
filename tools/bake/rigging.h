#pragma once

#include "engine/assets/model.h"
#include "tools/bake/design.h"
#include "tools/bake/surface.h"

namespace Studio {

/// Where a point of `solid` ends up when `morph` has its full weight.
Surface::Point Morphed(const Solid& solid, const Morph& morph, Surface::Point point, float cell);

/// One bone for each joint, named after its chain and counted from 0, with no rest rotation.
std::vector<Engine::ModelBone> MakeBones(const std::vector<BoneChain>& chains);
/// Binds a point to the bones of the nearest link of the nearest chain.
Engine::ModelInfluence InfluenceAt(const std::vector<BoneChain>& chains, Vec3 point);

}  // namespace Studio
