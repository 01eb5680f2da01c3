#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tools/bake/field.h"

namespace Studio {

/// Bare triangles, before they are painted, lit and thinned out.
struct Surface {
    struct Point {
        Vec3 position;
        Vec3 normal;
    };
    struct Triangle {
        std::array<std::uint32_t, 3> corners;
        std::uint64_t regions = 0;  ///< Bit n is set inside the region that was cut in as number n.
    };

    std::vector<Point> points;
    std::vector<Triangle> triangles;

    /// The zero level of `field` inside `bounds`, with one point in each cell that it crosses.
    static Surface FromField(const Field& field, const Box& bounds, float cell);
    /// Adds a flat face with its own points, divided into cells. Two of its corners may coincide.
    void AddFace(const std::array<Vec3, 4>& corners, Vec3 outwards, float cell);

    /// Splits the triangles that cross the edge of `region`, and marks those inside it.
    void CutAlong(const Field& region, int number);
};

}  // namespace Studio
