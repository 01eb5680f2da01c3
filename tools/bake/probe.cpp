/*
 * Finds where a ray first meets the front of a model by testing the triangles of each chosen part
 * in turn. HitFront works out the distance and corner weights for one triangle; Probe keeps the
 * nearest hit and blends the corner normals by those weights. An empty part name searches the
 * whole model.
 */
#include "tools/bake/probe.h"

namespace Studio {
namespace {

using Engine::Vec3;

/// Lets a ray that runs exactly along an edge hit one of the triangles beside it.
constexpr float kEdgeTolerance = 1e-4f;

struct TriangleHit {
    float distance;
    Vec3 weights;
};

std::optional<TriangleHit> HitFront(const Engine::Ray& ray, Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 outwards = glm::cross(b - a, c - a);
    const float approach = -glm::dot(ray.direction, outwards);
    // Triangles seen from behind or edge-on, and those without area, end here, so the divisions
    // below have a positive divisor.
    if (approach <= 0) return std::nullopt;
    const Vec3 offset = ray.origin - a;
    const Vec3 sweep = glm::cross(offset, ray.direction);
    const float towardsB = glm::dot(c - a, sweep) / approach;
    const float towardsC = -glm::dot(b - a, sweep) / approach;
    // The weights add up to 1, so a point outside the triangle has a negative one.
    const TriangleHit hit{glm::dot(offset, outwards) / approach, {1 - towardsB - towardsC, towardsB, towardsC}};
    if (hit.distance < 0 || glm::any(glm::lessThan(hit.weights, Vec3(-kEdgeTolerance)))) return std::nullopt;
    return hit;
}

}  // namespace

std::optional<SurfaceHit> Probe(const Engine::Model& model, const Engine::Ray& ray, std::string_view onlyPart) {
    std::optional<SurfaceHit> nearest;
    float nearestDistance = Engine::kInfinity;
    for (const Engine::ModelPart& part : model.parts) {
        if (!onlyPart.empty() && part.name != onlyPart) continue;
        for (std::size_t i = 0; i < part.indices.size(); i += 3) {
            const auto& a = part.vertices[part.indices[i]];
            const auto& b = part.vertices[part.indices[i + 1]];
            const auto& c = part.vertices[part.indices[i + 2]];
            const auto hit = HitFront(ray, a.position, b.position, c.position);
            // Of two hits at the same distance, the earlier triangle wins.
            if (!hit || hit->distance >= nearestDistance) continue;
            nearestDistance = hit->distance;
            const Vec3 normal = Engine::Normalized(glm::mat3(a.normal, b.normal, c.normal) * hit->weights);
            nearest = {ray.At(hit->distance), normal, part.name};
        }
    }
    return nearest;
}

}  // namespace Studio
