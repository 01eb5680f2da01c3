#pragma once

#include <functional>
#include <memory>

#include "tools/bake/entry.h"

namespace Studio {

/// Half the size of a shape without bounds, such as a half-space.
inline constexpr float kBoundless = 1e4f;

struct Box {
    Vec3 min{Engine::kInfinity};
    Vec3 max{-Engine::kInfinity};

    static Box Around(Vec3 halfSize) { return {-halfSize, halfSize}; }
    Box Grown(float margin) const { return {min - margin, max + margin}; }
    Box United(const Box& other) const { return {glm::min(min, other.min), glm::max(max, other.max)}; }
    Box Clipped(const Box& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
    float LongestSide() const { return std::max({max.x - min.x, max.y - min.y, max.z - min.z}); }
    /// How far a point is outside along the axis where it is furthest; negative inside.
    float Gap(Vec3 point) const {
        const Vec3 gap = glm::max(min - point, point - max);
        return std::max(gap.x, std::max(gap.y, gap.z));
    }
};

/// A shape as a signed distance: negative inside. Immutable, cheap to copy and safe to ask from any thread.
class Field {
public:
    struct Facts {
        Box bounds;
        float feature = Engine::kInfinity;  ///< The radius of the finest detail, which decides the default cell.
        float tightness = 1;                ///< Outside, the distance given is at least this share of the true one.
    };

    template <class Distance>
    Field(const Facts& facts, Distance distance)
        : facts_(facts), distance_(std::make_shared<const std::function<float(Vec3)>>(std::move(distance))) {}

    float operator()(Vec3 point) const { return (*distance_)(point); }
    const Facts& About() const { return facts_; }
    const Box& Bounds() const { return facts_.bounds; }
    /// Whether the bounds alone show that the distance is above `distance`.
    bool IsBeyond(Vec3 point, float distance) const {
        return facts_.bounds.Gap(point) * facts_.tightness > std::max(distance, 0.0f);
    }

    /// Measured over `step`. Its length is 1 where the distance is exact.
    Vec3 Gradient(Vec3 point, float step) const;
    Vec3 Normal(Vec3 point, float step) const;
    Field Placed(const Mat4& placement) const;

private:
    Facts facts_;
    std::shared_ptr<const std::function<float(Vec3)>> distance_;
};

/// The keys of a primitive and of what deforms it.
Entry::Keys FormKeys();
/// The keys that move and multiply a shape or a group.
Entry::Keys PlacementKeys();

bool HasForm(const Entry& entry);
/// The shape in its own space: the primitive and what deforms it.
Field ReadForm(const Entry& entry);
/// One matrix for each copy that the entry asks for.
std::vector<Mat4> ReadPlacements(const Entry& entry);
/// The form with all its copies in place. The caller checks for unknown keys.
Field ReadShape(const Entry& entry);

/// The mean stretch of a placement.
float ScaleOf(const Mat4& placement);
/// 0 at `from`, 1 at `to`, eased between; either may be the larger.
inline float SmoothStep(float from, float to, float value) {
    const float t = Engine::InverseLerp(from, to, value);
    return t * t * (3 - 2 * t);
}

}  // namespace Studio
