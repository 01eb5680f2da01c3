/*
 * Builds triangle surfaces from distance fields and flat faces, and cuts them along regions. For a
 * field, Net halves a large cube down to the blocks near the surface, samples those in parallel,
 * numbers one point for each crossed cell and then joins neighbouring cells into quads. The
 * numbering has to be complete before the joining, which looks cells up across blocks. AddFace and
 * CutAlong work on the points and triangles already there, so a cut affects just the faces that
 * were added before it.
 */
#include "tools/bake/surface.h"

#include <tbb/parallel_for.h>

#include <map>
#include <unordered_map>

namespace Studio {
namespace {

using Cell = glm::ivec3;

constexpr int kBlockCells = 4;
// Four cells in a row have five corners. Neighbouring blocks both sample the side they share,
// which lets each block be worked out alone.
constexpr int kBlockSamples = kBlockCells + 1;
// Tapers and ellipsoids overestimate distance, so a cube is ruled out only this many widths from the surface.
constexpr float kLargeCubeMargin = 2.6f;
// A cube's corner lies 0.87 widths from its middle, so here a field may read 1.6 times the true
// distance before a needed cube is lost, against 3 times with the large margin.
constexpr float kSmallCubeMargin = 1.4f;
constexpr int kMaxFaceCells = 256;
constexpr int kCutRefinements = 10;

// Bit 0 is x, bit 1 is y and bit 2 is z, so corner 5 is (1, 0, 1). CornerOf(1 << axis) is the unit
// step along an axis.
Cell CornerOf(int corner) {
    return {corner & 1, corner >> 1 & 1, corner >> 2};
}

std::uint64_t KeyOf(Cell cell) {
    // Adding 1 keeps the coordinate -1, which JoinAround asks for at the edge of the grid, from
    // wrapping round. The sums must stay below 2^20 to keep the axes apart.
    const glm::u64vec3 key(cell + 1);
    return key.x << 40 | key.y << 20 | key.z;
}

/// Surface nets over the few blocks of a grid that the surface passes through.
class Net {
public:
    Net(const Field& field, const Box& bounds, float cell)
        : field_(field), origin_(bounds.min), cell_(cell), size_(glm::ceil((bounds.max - bounds.min) / cell)) {}

    Surface Build() {
        // Doubling from the block width lets FindBlocks halve its way back to exactly that width.
        // A grid 18 cells long gets a cube of 32.
        int width = kBlockCells;
        while (glm::any(glm::lessThan(Cell(width), size_))) width *= 2;
        FindBlocks(Cell(0), width);
        std::vector<std::vector<Crossing>> crossings(blocks_.size());
        // Each task writes to its own slot, so the order of the points does not depend on the
        // threads. The field is read by several threads at once.
        tbb::parallel_for(std::size_t{0}, blocks_.size(), [&](std::size_t i) { crossings[i] = Sample(blocks_[i]); });

        for (const auto& block : crossings) {
            for (const Crossing& crossing : block) {
                pointOf_.emplace(KeyOf(crossing.cell), static_cast<std::uint32_t>(surface_.points.size()));
                surface_.points.push_back(crossing.point);
            }
        }
        for (const auto& block : crossings) {
            for (const Crossing& crossing : block) {
                for (int axis = 0; axis < 3; ++axis) JoinAround(crossing, axis);
            }
        }
        return std::move(surface_);
    }

private:
    struct Crossing {
        Cell cell;
        unsigned insideCorners;
        Surface::Point point;
    };

    Vec3 PositionOf(Vec3 cell) const { return origin_ + cell * cell_; }

    void FindBlocks(Cell first, int width) {
        // The cube is usually larger than the grid, so parts of it lie wholly outside.
        if (glm::any(glm::greaterThanEqual(first, size_))) return;
        const auto cells = static_cast<float>(width);
        const float margin = width > 2 * kBlockCells ? kLargeCubeMargin : kSmallCubeMargin;
        if (std::abs(field_(PositionOf(Vec3(first) + cells / 2))) > margin * cells * cell_) return;
        if (width == kBlockCells) {
            blocks_.push_back(first);
            return;
        }
        for (int corner = 0; corner < 8; ++corner) FindBlocks(first + CornerOf(corner) * (width / 2), width / 2);
    }

    std::vector<Crossing> Sample(Cell block) const {
        // x runs fastest, to match the lookup in `samples` below. With a side of 5, index 37 is
        // (2, 2, 1), and 2 + 5 * (2 + 5 * 1) is 37 again.
        const auto cellAt = [](int index, int side) {
            return Cell(index % side, index / side % side, index / side / side);
        };
        std::array<float, kBlockSamples * kBlockSamples * kBlockSamples> samples;
        for (int i = 0; i < std::ssize(samples); ++i) samples[i] = field_(PositionOf(block + cellAt(i, kBlockSamples)));

        std::vector<Crossing> crossings;
        for (int i = 0; i < kBlockCells * kBlockCells * kBlockCells; ++i) {
            const Cell local = cellAt(i, kBlockCells);
            std::array<float, 8> distances;
            unsigned inside = 0;
            for (int corner = 0; corner < 8; ++corner) {
                const Cell at = local + CornerOf(corner);
                distances[corner] = samples[at.x + kBlockSamples * (at.y + kBlockSamples * at.z)];
                // A distance of exactly 0 counts as outside, here and in MeanCrossing. The two
                // tests must agree, or a cell could be kept without a crossing to average.
                inside |= static_cast<unsigned>(distances[corner] < 0) << corner;
            }
            const Cell cell = block + local;
            // Blocks may stick out of the grid, so their cells beyond it are dropped here.
            if (inside == 0 || inside == 0xff || glm::any(glm::greaterThanEqual(cell, size_))) continue;
            crossings.push_back({cell, inside, Settle(PositionOf(Vec3(cell) + MeanCrossing(distances)))});
        }
        return crossings;
    }

    static Vec3 MeanCrossing(const std::array<float, 8>& distances) {
        Vec4 sum(0.0f);
        for (int corner = 0; corner < 8; ++corner) {
            for (int axis = 0; axis < 3; ++axis) {
                const float here = distances[corner];
                // From a corner that already has this bit, `there` is `here` itself and the pair
                // is skipped, so each of the 12 edges counts once.
                const float there = distances[corner | 1 << axis];
                if ((here < 0) == (there < 0)) continue;
                Vec3 crossing = CornerOf(corner);
                // Distances of 1 and -3 put the crossing at 0.25 of the edge.
                crossing[axis] = here / (here - there);
                sum += Vec4(crossing, 1.0f);
            }
        }
        // The divisor is not 0, because a cell with corners on both sides has at least one crossed
        // edge.
        return Vec3(sum) / sum.w;
    }

    /// One Newton step onto the surface.
    Surface::Point Settle(Vec3 position) const {
        const Vec3 gradient = field_.Gradient(position, cell_ * 0.2f);
        // The small term avoids a division by zero where the field is flat. The clamp keeps a weak
        // slope from throwing the point far off: a distance of 0.5 at slope 0.1 would ask for a
        // step of 5.
        position -=
            Engine::ClampLength(gradient * field_(position) / (glm::dot(gradient, gradient) + 1e-6f), cell_ / 2);
        return {position, field_.Normal(position, cell_ * 0.6f)};
    }

    /// Where the surface crosses the edge that leaves a cell's first corner, joins the four cells around that edge.
    void JoinAround(const Crossing& crossing, int axis) {
        const bool startsInside = crossing.insideCorners & 1;
        if (startsInside == static_cast<bool>(crossing.insideCorners >> (1 << axis) & 1)) return;
        const Cell u = CornerOf(1 << (axis + 1) % 3);
        const Cell v = CornerOf(1 << (axis + 2) % 3);
        std::array<std::uint32_t, 4> quad;
        auto next = quad.begin();
        // Goes round the edge in order, which makes the quad counter-clockwise seen from the end
        // of the axis.
        for (const Cell& back : {Cell(0), u, u + v, v}) {
            const auto found = pointOf_.find(KeyOf(crossing.cell - back));
            // A neighbour can be missing at the edge of the grid, so the surface stays open where
            // the bounds cut it.
            if (found == pointOf_.end()) return;
            *next++ = found->second;
        }
        // If the edge starts outside, the surface faces back along the axis and the winding has to
        // turn round.
        if (!startsInside) std::swap(quad[1], quad[3]);
        const auto diagonal = [&](int from) {
            return glm::distance(surface_.points[quad[from]].position, surface_.points[quad[from + 2]].position);
        };
        // Splits along the shorter diagonal. Rotating changes the diagonal but not the winding.
        if (diagonal(1) < diagonal(0)) std::ranges::rotate(quad, quad.begin() + 1);
        surface_.triangles.push_back({{quad[0], quad[1], quad[2]}});
        surface_.triangles.push_back({{quad[0], quad[2], quad[3]}});
    }

    // Not owned, so the field must outlive the net.
    const Field& field_;
    Vec3 origin_;
    float cell_;
    Cell size_;
    std::vector<Cell> blocks_;
    std::unordered_map<std::uint64_t, std::uint32_t> pointOf_;
    Surface surface_;
};

Surface::Point EdgeOfRegion(const Field& region, const Surface::Point& inside, const Surface::Point& outside) {
    float share = 0.5f;
    float step = 0.25f;
    for (int i = 0; i < kCutRefinements; ++i, step /= 2) {
        // Halves the interval each time, taking for granted that `inside` reads below 0 and
        // `outside` does not. For an edge at 0.7 the share goes 0.5, 0.75, 0.625, and after the
        // last step it is within 1/2048.
        share += region(glm::mix(inside.position, outside.position, share)) < 0 ? step : -step;
    }
    return {glm::mix(inside.position, outside.position, share),
            Engine::Normalized(glm::mix(inside.normal, outside.normal, share))};
}

}  // namespace

Surface Surface::FromField(const Field& field, const Box& bounds, float cell) {
    return Net(field, bounds, cell).Build();
}

void Surface::AddFace(const std::array<Vec3, 4>& corners, Vec3 outwards, float cell) {
    auto [a, b, c, d] = corners;
    // The diagonals still give a normal when two neighbouring corners coincide. Zero means a face
    // without area, which is left out.
    Vec3 normal = glm::cross(c - a, d - b);
    if (normal == Vec3(0.0f)) return;
    if (glm::dot(normal, outwards) < 0) {
        std::swap(b, d);
        normal = -normal;
    }
    normal = glm::normalize(normal);
    const auto cellsAlong = [&](Vec3 side, Vec3 opposite) {
        const float length = std::max(glm::length(side), glm::length(opposite));
        // At least one cell, since a side may have no length where corners coincide.
        return static_cast<std::uint32_t>(std::clamp(Engine::ToInt(std::ceil(length / cell)), 1, kMaxFaceCells));
    };
    const std::uint32_t columns = cellsAlong(b - a, c - d);
    const std::uint32_t rows = cellsAlong(d - a, c - b);
    for (std::uint32_t row = 0; row <= rows; ++row) {
        for (std::uint32_t column = 0; column <= columns; ++column) {
            const Vec2 share = Vec2(column, row) / Vec2(columns, rows);
            const auto here = static_cast<std::uint32_t>(points.size());
            points.push_back({glm::mix(glm::mix(a, b, share.x), glm::mix(d, c, share.x), share.y), normal});
            if (row == 0 || column == 0) continue;
            // The point above `here` in the previous row, as a row has columns + 1 points. With 3
            // columns, point 5 has point 1 before it.
            const std::uint32_t before = here - columns - 1;
            triangles.push_back({{before - 1, before, here}});
            triangles.push_back({{before - 1, here, here - 1}});
        }
    }
}

void Surface::CutAlong(const Field& region, int number) {
    // Not a vector of bool, which packs its items into shared bytes that parallel tasks must not
    // write to.
    std::vector<char> inside(points.size());
    tbb::parallel_for(std::size_t{0}, points.size(), [&](std::size_t i) {
        inside[i] = !region.IsBeyond(points[i].position, 0) && region(points[i].position) < 0;
    });
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> splits;
    const auto split = [&](std::uint32_t from, std::uint32_t to) {
        // Putting the inside end first gives both triangles at an edge the same key. They then
        // share one new point, and no crack opens between them.
        if (!inside[from]) std::swap(from, to);
        const auto [found, isNew] = splits.try_emplace({from, to}, static_cast<std::uint32_t>(points.size()));
        if (isNew) points.push_back(EdgeOfRegion(region, points[from], points[to]));
        return found->second;
    };

    const std::uint64_t bit = std::uint64_t{1} << number;
    // The count is fixed beforehand, because the triangles pushed below are already marked and use
    // points that `inside` does not cover.
    for (std::size_t i = 0, count = triangles.size(); i < count; ++i) {
        auto [corners, regions] = triangles[i];
        const int insideCount = inside[corners[0]] + inside[corners[1]] + inside[corners[2]];
        if (insideCount == 3) triangles[i].regions |= bit;
        if (insideCount % 3 == 0) continue;
        while (inside[corners[1]] != inside[corners[2]]) std::ranges::rotate(corners, corners.begin() + 1);
        // The rotation has left the corner that is alone on its side in front, with the winding
        // unchanged.
        const auto [lone, second, third] = corners;
        const std::uint32_t leaving = split(lone, second);
        const std::uint32_t returning = split(third, lone);
        // The bit goes to whichever side is inside, and the `^` below flips it for the other two
        // triangles. This needs a number that has not been cut before, and one below 64.
        const std::uint64_t loneRegions = inside[lone] ? regions | bit : regions;
        triangles[i] = {{lone, leaving, returning}, loneRegions};
        triangles.push_back({{leaving, second, third}, loneRegions ^ bit});
        triangles.push_back({{leaving, third, returning}, loneRegions ^ bit});
    }
}

}  // namespace Studio
