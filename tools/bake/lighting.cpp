/*
 * Estimates the light at a surface point from distance fields, without casting rays at triangles.
 * The constructor gathers the occluding solids; Openness and KeyLight then step away from the
 * surface and let Clearance measure the room there, against the room an open spot would have. An
 * occlusion reach of zero turns both off and yields full light.
 */
#include "tools/bake/lighting.h"

namespace Studio {
namespace {

// Lengths are shares of the design's occlusion reach.
constexpr std::array kProbeHeights{0.12f, 0.3f, 0.6f, 1.1f};
constexpr float kShadowStart = 0.12f;
constexpr float kShadowLength = 7;
constexpr float kShortestShadowStep = 0.06f;
constexpr float kPenumbraSlope = 0.3f;
constexpr float kFullShadowDepth = -0.7f;

/// Stretched shapes understate distance, which would make them shade themselves. This is by how much.
float SlopeAt(const Solid& solid, Vec3 point, float reach) {
    return std::clamp(glm::length(solid.field.Gradient(point, reach * 0.01f)), 0.1f, 1.0f);
}

}  // namespace

Lighting::Lighting(const Design& design) : design_(design) {
    for (const Solid& solid : design.solids) {
        if (solid.settings.occludes) occluders_.push_back(&solid);
    }
}

// Each field that comes nearer lowers `limit`, so later ones are skipped sooner by their boxes.
// The solid itself is considered even when it is not an occluder. Inside a solid the result is
// negative.
float Lighting::Clearance(const Solid& own, float ownSlope, Vec3 point, float limit) const {
    const auto consider = [&](const Field& field, float slope) {
        const float gap = field.Bounds().Gap(point);
        if (gap > std::max(limit, 0.0f)) return;
        const float distance = field(point) / slope;
        limit = std::min(limit, gap > 0 ? std::max(distance, gap) : distance);
    };
    consider(own.field, ownSlope);
    for (const Solid* solid : occluders_) {
        if (solid != &own) consider(solid->field, 1);
    }
    return limit;
}

float Lighting::Openness(const Solid& solid, const Surface::Point& point) const {
    const float reach = design_.occlusionReach;
    if (reach == 0) return 1;
    const float slope = SlopeAt(solid, point.position, reach);
    float sum = 0;
    for (const float share : kProbeHeights) {
        const float height = share * reach;
        sum += Engine::Clamp01(Clearance(solid, slope, point.position + point.normal * height, height) / height);
    }
    return sum / kProbeHeights.size();
}

float Lighting::KeyLight(const Solid& solid, const Surface::Point& point) const {
    const float reach = design_.occlusionReach;
    if (reach == 0 || !design_.towardsLight) return 1;
    const float slope = SlopeAt(solid, point.position, reach);
    const Engine::Ray ray{point.position + point.normal * (reach * kShadowStart), *design_.towardsLight};
    // How close the ray comes to anything, against the width of a cone around it.
    float narrowest = 1;
    // Steps grow with distance, as the cone does. At `along` = 1 the cone is 0.3 wide: a clearance
    // of 0.3 leaves the light whole, while -0.21 gives -0.7, which is full shadow and ends the
    // walk early.
    for (float along = reach * kShadowStart; along < reach * kShadowLength && narrowest > kFullShadowDepth;) {
        const float width = along * kPenumbraSlope;
        narrowest = std::min(narrowest, Clearance(solid, slope, ray.At(along), width) / width);
        along += reach * kShortestShadowStep + along * 0.12f;
    }
    return SmoothStep(kFullShadowDepth, 1, narrowest);
}

}  // namespace Studio
