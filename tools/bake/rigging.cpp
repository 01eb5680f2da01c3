/*
 * Moves surface points for morphs and ties points to bones. Morphed slides a point onto the target
 * field, if there is one, and then passes it through the moves. MakeBones and InfluenceAt both
 * number bones by counting joints through the chains, so they must be given the same chains in the
 * same order.
 */
#include "tools/bake/rigging.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Studio {
namespace {

constexpr int kSlideSteps = 80;
// On a field of slope 1 each step leaves 0.3 of the miss, so a miss of one cell is within
// precision after four steps.
constexpr float kSlideDamping = 0.7f;
constexpr float kSlidePrecision = 0.01f;  // of a cell

/// Moves a point until `target` reads `level` there: along the one direction, or else by the shortest way.
std::optional<Vec3> Slide(const Field& target, float level, Vec3 position, std::optional<Vec3> along, float cell) {
    for (int step = 0; step < kSlideSteps; ++step) {
        const float miss = target(position) - level;
        if (std::abs(miss) < cell * kSlidePrecision) return position;
        position -= (along ? *along : target.Normal(position, cell / 2)) * (miss * kSlideDamping);
    }
    // A fixed direction may never meet the level, and the caller can then try again. The shortest
    // way settles for where it got to, so it has a result in any case.
    return along ? std::nullopt : std::optional(position);
}

Vec3 Moved(const Move& move, Vec3 position, Vec3 normal) {
    const float weight = move.region ? move.region->WeightAt(position) : 1;
    if (weight == 0) return position;
    const Vec3 arm = Vec3(glm::inverse(move.placement) * Vec4(position, 1.0f)) - move.pivot;
    // A weight of 0.5 gives half the turn, and a resize of 2 becomes 1.5.
    const Vec3 moved = Engine::Euler(move.turn * weight) * (arm * glm::mix(Vec3(1.0f), move.resize, weight));
    // Adds just the change to the position, so the translation of the placement does not enter
    // twice.
    return position + glm::mat3(move.placement) * (moved - arm + move.shift * weight) +
           normal * (move.swell * weight * ScaleOf(move.placement));
}

/// The normal follows two neighbours of the point through the move.
Surface::Point Moved(const Move& move, const Surface::Point& point, float cell) {
    const auto [position, normal] = point;
    const Vec3 across =
        Engine::Normalized(glm::cross(normal, std::abs(normal.y) < 0.9f ? Engine::kUp : Engine::kRight));
    const auto stretch = [&](Vec3 direction) {
        const Vec3 step = direction * (cell / 2);
        return (Moved(move, point.position + step, point.normal) - Moved(move, point.position - step, point.normal)) /
               cell;
    };
    // Without a move this cross product gives the old normal back. Where the move flattens the
    // surface to nothing it is zero, and the old normal stays.
    const Vec3 turned = Engine::Normalized(glm::cross(stretch(across), stretch(glm::cross(normal, across))));
    return {Moved(move, position, normal), turned == Vec3(0.0f) ? normal : turned};
}

}  // namespace

Surface::Point Morphed(const Solid& solid, const Morph& morph, Surface::Point point, float cell) {
    if (morph.target) {
        // A point off the surface keeps its level: one that reads 0.1 here ends where the target
        // reads 0.1.
        const float level = solid.field(point.position);
        auto slid = Slide(*morph.target, level, point.position, morph.along, cell);
        if (!slid) slid = Slide(*morph.target, level, point.position, std::nullopt, cell);
        // Adding the change of normal, not the target's normal, keeps what sets the point's own
        // normal apart from the field's.
        const Vec3 tilt = morph.target->Normal(*slid, cell * 0.6f) - solid.field.Normal(point.position, cell * 0.6f);
        point = {*slid, point.normal + tilt};
    }
    for (const Move& move : morph.moves) point = Moved(move, point, cell);
    return point;
}

std::vector<Engine::ModelBone> MakeBones(const std::vector<BoneChain>& chains) {
    std::vector<Engine::ModelBone> bones;
    for (const auto& [name, joints] : chains) {
        for (std::size_t i = 0; i < joints.size(); ++i) {
            // The size before the push is this bone's own index, so one less is the joint before
            // it.
            bones.push_back({.name = name + std::to_string(i),
                             .parent = i == 0 ? -1 : static_cast<int>(bones.size()) - 1,
                             .position = i == 0 ? joints[i] : joints[i] - joints[i - 1],
                             .inverseBind = glm::translate(Mat4(1.0f), -joints[i])});
        }
    }
    return bones;
}

Engine::ModelInfluence InfluenceAt(const std::vector<BoneChain>& chains, Vec3 point) {
    Engine::ModelInfluence influence;
    float nearest = Engine::kInfinity;
    std::size_t firstBone = 0;
    for (const BoneChain& chain : chains) {
        for (std::size_t link = 0; link + 1 < chain.joints.size(); ++link) {
            const Vec3 offset = point - chain.joints[link];
            const Vec3 span = chain.joints[link + 1] - chain.joints[link];
            const float t = Engine::Clamp01(glm::dot(offset, span) / glm::dot(span, span));
            const float distance = glm::distance(offset, span * t);
            if (distance >= nearest) continue;
            nearest = distance;
            // A quadratic B-spline over the bones, so that the skin bends without a kink.
            const std::size_t bone = firstBone + link;
            // The first link has no earlier bone in its chain and names its own twice.
            influence.bones = {link == 0 ? bone : bone - 1, bone, bone + 1, 0};
            // The weights add up to 1. They are 0.5, 0.5, 0 at t = 0 and 0, 0.5, 0.5 at t = 1,
            // which matches the start of the next link.
            influence.weights = {(1 - t) * (1 - t) / 2, 0.5f + t * (1 - t), t * t / 2, 0.0f};
        }
        firstBone += chain.joints.size();
    }
    return influence;
}

}  // namespace Studio
