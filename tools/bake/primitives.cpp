/*
 * Builds shapes as distance functions: negative inside, zero on the surface, positive outside.
 * Each factory returns a Field that pairs facts about the shape, such as its bounds and finest
 * feature, with a function of the point. The mesh baker derives its cell size from that feature,
 * so a value too large loses detail and one too small costs triangles. Spline fills in a sparse
 * list of knots and returns them in the layout that Tube takes.
 */
#include "tools/bake/primitives.h"

namespace Studio::Primitives {
namespace {

constexpr int kSplineSteps = 8;
constexpr std::size_t kConesPerRun = 4;
/// A rounded edge needs about this much less resolution than a ball of its radius.
constexpr float kEdgeFeature = 1.5f;
constexpr float kSteepestTaper = 0.95f;
constexpr float kTiny = 1e-7f;

float Least(Vec3 v) {
    return std::min({v.x, v.y, v.z});
}

float Most(Vec3 v) {
    return std::max(v.x, std::max(v.y, v.z));
}

// Keeps a sharp edge from asking for endless resolution. With thickness 1, a rounding of 0.1 gives
// 0.25, the lower limit, 0.5 gives 0.75, and 1 gives 1, the thickness itself.
float EdgeFeature(float thickness, float rounding) {
    return std::min(thickness, std::max(rounding * kEdgeFeature, thickness / 4));
}

/// Where two surfaces, given by their distances, meet in a rounded right angle.
float RoundedEdge(Vec2 distances, float rounding) {
    // Where both insets are positive the point is measured from the centre of the rounding,
    // elsewhere from the nearer side. With rounding 0.2, the sharp corner at (0, 0) is 0.283 - 0.2
    // = 0.083 outside.
    const Vec2 inset = distances + rounding;
    return glm::length(glm::max(inset, 0.0f)) + std::min(std::max(inset.x, inset.y), 0.0f) - rounding;
}

// A ball swept along a line while its radius changes evenly.
class RoundCone {
public:
    // Ends that coincide get a tiny length instead of zero, which keeps the divisions finite.
    RoundCone(Vec4 from, Vec4 to)
        : start_(from),
          length_(std::max(glm::distance(Vec3(from), Vec3(to)), kTiny)),
          axis_((Vec3(to) - start_) / length_),
          radius_(from.w),
          growth_((to.w - from.w) / length_) {
        // The growth per length is the sine of the cone's slope, and `lean_` its tangent: 0.6
        // gives 0.75. At 1 or more one end ball swallows the other and there is no slope, so the
        // clamp keeps the root above zero.
        const float sine = std::clamp(growth_, -kSteepestTaper, kSteepestTaper);
        lean_ = sine / std::sqrt(1 - sine * sine);
    }

    float operator()(Vec3 point) const {
        const Vec3 offset = point - start_;
        const float along = glm::dot(offset, axis_);
        // Rounding errors can push this just below zero for a point on the axis, and its root is
        // taken next.
        const float aside = std::max(glm::dot(offset, offset) - along * along, 0.0f);
        // The nearest ball of the sweep is not the one straight across, which would leave ribs.
        const float centre = std::clamp(along + std::sqrt(aside) * lean_, 0.0f, length_);
        // With growth 0.6, a point 1 aside of the start has its centre at 0.75, if the cone is
        // that long. That gives 1.25 - 0.45 = 0.8 less the radius, where straight across would
        // give 1.
        return std::sqrt(aside + (along - centre) * (along - centre)) - radius_ - growth_ * centre;
    }

private:
    Vec3 start_;
    float length_;
    Vec3 axis_;
    float radius_;
    float growth_;
    float lean_ = 0;
};

// The outline closes itself from the last corner to the first, needs at least one corner and may
// wind either way. Distances stay squared until the end, to take a single root.
float PolygonDistance(const std::vector<Vec2>& corners, Vec2 point) {
    float nearest = Engine::kInfinity;
    bool inside = false;
    Vec2 from = corners.back();
    for (const Vec2& to : corners) {
        const Vec2 edge = to - from;
        const Vec2 offset = point - from;
        // The tiny term avoids dividing zero by zero when a corner is repeated.
        const Vec2 away =
            offset - edge * Engine::Clamp01(glm::dot(offset, edge) / (glm::dot(edge, edge) + kTiny * kTiny));
        nearest = std::min(nearest, glm::dot(away, away));
        // Each edge crossed on the way towards +x flips the side. Comparing with > at both ends
        // counts a shared corner once and rules out level edges, so `edge.y` is not zero here.
        if ((from.y > point.y) != (to.y > point.y) && offset.x < edge.x * offset.y / edge.y) inside = !inside;
        from = to;
    }
    return inside ? -std::sqrt(nearest) : std::sqrt(nearest);
}

Box BoundsOf(const std::vector<Vec2>& corners) {
    Box bounds;
    for (const Vec2& corner : corners) bounds = bounds.United({Vec3(corner, 0.0f), Vec3(corner, 0.0f)});
    return bounds;
}

}  // namespace

Field Sphere(float radius) {
    return {{Box::Around(Vec3(radius)), radius}, [=](Vec3 p) { return glm::length(p) - radius; }};
}

Field Ellipsoid(Vec3 radii) {
    const float least = Least(radii);
    const float most = Most(radii);
    const Vec3 inverse = 1.0f / radii;
    // The third fact is 1 for a ball and falls as the shape is stretched: radii 1 and 3 give 6 /
    // 10.
    return {{Box::Around(radii), least, 2 * least * most / (least * least + most * most)}, [=](Vec3 p) {
                // On an axis the estimate is exact: at x with radius a it comes to x - a. At the
                // centre the slope is zero, so the smallest radius stands in for the division.
                const float level = glm::length(p * inverse);
                const float slope = glm::length(p * inverse * inverse);
                // Inside a flat one the estimate runs far too deep, which would lose the surface there.
                return slope < kTiny ? -least : std::max(level * (level - 1) / slope, -least);
            }};
}

Field RoundedBox(Vec3 halfSize, float rounding) {
    // Rounding beyond the thinnest half would turn the inner box inside out.
    rounding = std::min(rounding, Least(halfSize));
    return {{Box::Around(halfSize), EdgeFeature(Least(halfSize), rounding)}, [=](Vec3 p) {
                const Vec3 outside = glm::abs(p) - halfSize + rounding;
                return glm::length(glm::max(outside, 0.0f)) + std::min(Most(outside), 0.0f) - rounding;
            }};
}

Field Cylinder(float radius, float halfHeight, float rounding) {
    const float thickness = std::min(radius, halfHeight);
    rounding = std::min(rounding, thickness);
    return {{Box::Around({radius, halfHeight, radius}), EdgeFeature(thickness, rounding)}, [=](Vec3 p) {
                return RoundedEdge({glm::length(Vec2(p.x, p.z)) - radius, std::abs(p.y) - halfHeight}, rounding);
            }};
}

Field Torus(float ringRadius, float tubeRadius) {
    return {{Box::Around({ringRadius, 0.0f, ringRadius}).Grown(tubeRadius), tubeRadius},
            [=](Vec3 p) { return glm::length(Vec2(glm::length(Vec2(p.x, p.z)) - ringRadius, p.y)) - tubeRadius; }};
}

// The result is a true distance if `normal` has unit length.
Field HalfSpace(Vec3 normal) {
    return {{Box::Around(Vec3(kBoundless))}, [=](Vec3 p) { return glm::dot(p, normal); }};
}

// Needs at least two knots, as the function starts from an existing cone.
Field Tube(const std::vector<Vec4>& knots) {
    // A run of cones is passed over when its box is further away than the best cone so far.
    struct Run {
        Box bounds;
        std::vector<RoundCone> cones;
    };
    const auto around = [](Vec4 knot) { return Box{Vec3(knot), Vec3(knot)}.Grown(knot.w); };
    std::vector<Run> runs;
    Field::Facts facts;
    float radiusSum = knots.front().w;
    facts.feature = knots.front().w;
    for (std::size_t i = 1; i < knots.size(); ++i) {
        if (runs.empty() || runs.back().cones.size() == kConesPerRun) runs.push_back({around(knots[i - 1]), {}});
        runs.back().cones.emplace_back(knots[i - 1], knots[i]);
        runs.back().bounds = runs.back().bounds.United(around(knots[i]));
        facts.bounds = facts.bounds.United(runs.back().bounds);
        facts.feature = std::min(facts.feature, knots[i].w);
        radiusSum += knots[i].w;
    }
    // A pointed tip should not make the whole tube fine: radii 1, 1 and 0.1 give half their mean,
    // 0.35, instead of 0.1.
    facts.feature = std::max(facts.feature, radiusSum / static_cast<float>(knots.size()) / 2);
    return {facts, [runs = std::move(runs)](Vec3 p) {
                // A first guess from the middle lets the box test rule out runs from the start.
                float nearest = runs[runs.size() / 2].cones.front()(p);
                for (const Run& run : runs) {
                    // Inside the tube `nearest` is negative, yet runs whose box holds the point
                    // must still be tried, as one may lie deeper.
                    if (run.bounds.Gap(p) > std::max(nearest, 0.0f)) continue;
                    for (const RoundCone& cone : run.cones) nearest = std::min(nearest, cone(p));
                }
                return nearest;
            }};
}

Field Extrusion(const std::vector<Vec2>& outline, float halfDepth, float rounding) {
    Box bounds = BoundsOf(outline);
    // The outline's box is flat in z until the depth is filled in.
    bounds.min.z = -halfDepth;
    bounds.max.z = halfDepth;
    rounding = std::min(rounding, halfDepth);
    return {{bounds, EdgeFeature(Least(bounds.max - bounds.min) / 2, rounding)}, [=](Vec3 p) {
                return RoundedEdge({PolygonDistance(outline, Vec2(p)), std::abs(p.z) - halfDepth}, rounding);
            }};
}

Field Lathe(const std::vector<Vec2>& profile) {
    // Both halves of the section, so that the axis is inside rather than an edge.
    std::vector<Vec2> section = profile;
    // Walking back along the mirrored side makes one closed loop: (1, 0), (2, 3) is followed by
    // (-2, 3), (-1, 0).
    for (auto point = profile.rbegin(); point != profile.rend(); ++point) section.emplace_back(-point->x, point->y);
    Box bounds = BoundsOf(section);
    bounds.min.z = bounds.min.x;
    bounds.max.z = bounds.max.x;
    return {{bounds, Least(bounds.max - bounds.min) / 8}, [=](Vec3 p) {
                return PolygonDistance(section, {glm::length(Vec2(p.x, p.z)), p.y});
            }};
}

std::vector<Vec4> Spline(const std::vector<Vec4>& knots, bool closed) {
    const auto count = std::ssize(knots);
    if (count < 3) return knots;
    const auto knot = [&](std::ptrdiff_t index) {
        if (closed) return knots[(index + count) % count];
        // Invents a knot beyond each open end by mirroring, so that the curve leaves along its
        // first segment and arrives along its last.
        if (index < 0) return 2.0f * knots[0] - knots[1];
        return index < count ? knots[index] : 2.0f * knots[count - 1] - knots[count - 2];
    };
    const auto spans = closed ? count : count - 1;
    std::vector<Vec4> points;
    for (std::ptrdiff_t span = 0; span < spans; ++span) {
        const Vec4 from = knot(span);
        const Vec4 to = knot(span + 1);
        const Vec4 leaving = (to - knot(span - 1)) / 2.0f;
        const Vec4 arriving = (knot(span + 2) - from) / 2.0f;
        // Stops short of t = 1, where the next span begins, so no point appears twice. The last
        // knot is added after the loop: three open knots give 2 * 8 + 1 = 17 points.
        for (int step = 0; step < kSplineSteps; ++step) {
            const float t = static_cast<float>(step) / kSplineSteps;
            points.push_back(glm::mix(from, to, SmoothStep(0, 1, t)) +
                             t * (1 - t) * ((1 - t) * leaving - t * arriving));
        }
    }
    points.push_back(knot(spans));
    return points;
}

}  // namespace Studio::Primitives
