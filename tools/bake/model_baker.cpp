/*
 * Turns a recipe into a finished model. Each solid that is to be drawn becomes a SolidMesh, whose
 * Build makes the surface, splits it at crisp paint, lights it and records the blend shapes.
 * FitBudget then thins the meshes together until the triangle budget is met, and MakePart joins
 * those that share a part name. Thinning removes triangles but leaves vertices in place, so the
 * arrays kept per vertex stay in step until AppendTo copies the vertices still in use.
 */
#include "tools/bake/model_baker.h"

#include <fmt/core.h>
#include <meshoptimizer.h>
#include <tbb/parallel_for.h>
#include <tbb/parallel_for_each.h>

#include <map>
#include <numeric>
#include <utility>

#include "tools/bake/lighting.h"
#include "tools/bake/rigging.h"

namespace Studio {
namespace {

using Engine::ModelBlendShape;
using Engine::ModelPart;
using Engine::ModelVertex;

constexpr float kCellPerFeature = 0.45f;
constexpr float kFewestCells = 36;  // along a solid's longest side
constexpr float kMostCells = 180;
constexpr float kErrorPerModelSize = 0.0006f;
constexpr float kErrorPerSolidSize = 0.008f;
constexpr float kInvisibleAlpha = 0.003f;
constexpr float kFacingAway = -0.45f;
constexpr std::array kGentlePasses{0.05f, 0.15f, 0.35f};
constexpr float kSliverSine = 1e-4f;
constexpr float kBudgetStep = 1.2f;
constexpr int kBudgetRounds = 30;

// How much a change of each vertex value counts when the mesh is thinned out, in multiples of the allowed error.
const Vec3 kColorWeight(8, 22, 6);
const Vec3 kNormalWeight(-6, 8, 0);
constexpr float kOcclusionWeight = 10;
constexpr float kShadowWeight = 6;
constexpr float kAlphaWeight = 12;
constexpr float kEdgeLimitWeight = 5;

// An explicit cell size wins. Otherwise the finest feature of shape or paint decides, within 36 to
// 180 cells along the longest side. With size 1.8 and feature 0.1 the cell is 0.045, between the
// limits 0.01 and 0.05. A solid of faces without paint has an infinite feature and gets the
// coarsest cell.
float CellFor(const Solid& solid) {
    if (solid.settings.cell > 0) return solid.settings.cell;
    float feature = solid.faces.empty() ? solid.field.About().feature : Engine::kInfinity;
    for (const auto& [region, change, amount] : solid.paints) {
        feature = std::min(feature, region.softness > 0 ? region.softness / 2 : region.field.About().feature);
    }
    const float size = solid.Bounds().LongestSide();
    return std::clamp(feature * kCellPerFeature, size / kMostCells, size / kFewestCells);
}

// Zero means no limit. Without a setting, a design with chains takes half the length of its first
// bone, so that the mesh has vertices where it must bend. The first chain needs at least two
// joints.
float MaxEdgeFor(const Design& design, const Solid& solid) {
    if (solid.settings.maxEdge > 0 || design.chains.empty()) return solid.settings.maxEdge;
    const auto& joints = design.chains.front().joints;
    return glm::distance(joints[0], joints[1]) / 2;
}

// A paint that sets alpha at all counts as see-through, whatever its value or the area it covers.
bool IsOpaque(const Solid& solid) {
    return solid.settings.finish.alpha == 1 &&
           std::ranges::none_of(solid.paints, [](const Paint& paint) { return paint.change.alpha.has_value(); });
}

/// The mesh of one solid on its way into the model.
class SolidMesh {
public:
    SolidMesh(const Design& design, const Solid& solid)
        : design_(design),
          solid_(solid),
          cell_(CellFor(solid)),
          error_(solid.settings.error > 0
                     ? solid.settings.error
                     : std::min(design.size * kErrorPerModelSize, solid.Bounds().LongestSide() * kErrorPerSolidSize)) {}

    const SolidSettings& Settings() const { return solid_.settings; }
    std::size_t TriangleCount() const { return indices_.size() / 3; }

    // The order matters: unseen triangles go first, so that no cuts, vertices or light are spent
    // on them, and the signal needs the finished light values.
    void Build(const Lighting& lighting) {
        Surface surface = MakeSurface();
        DropUnseen(surface);
        int crispCount = 0;
        for (const Paint& paint : solid_.paints) {
            // Crisp paints are numbered in paint order, and FinishAt takes the bits of `regions`
            // in that same order. Both loops must agree on what counts as crisp.
            if (paint.region.softness == 0) surface.CutAlong(paint.region.field, crispCount++);
        }
        const auto sources = MakeVertices(surface);
        offsets_.assign(design_.morphNames.size(), std::vector<Surface::Point>(vertices_.size()));
        guide_.resize(vertices_.size());
        std::vector<float> signal(vertices_.size());
        // The arrays have their final size by now and each task writes to its own vertex, so the
        // threads need no lock.
        tbb::parallel_for(std::size_t{0}, vertices_.size(), [&](std::size_t i) {
            const Surface::Point& point = surface.points[sources[i]];
            vertices_[i].occlusion = lighting.Openness(solid_, point);
            vertices_[i].keyLight = lighting.KeyLight(solid_, point);
            guide_[i] = point.position + MorphVertex(i, point);
            signal[i] = SignalOf(vertices_[i]);
        });
        // The simplifier sees only positions, so it gets a copy with the other values pressed in as relief.
        const double mean = std::reduce(signal.begin(), signal.end(), 0.0) / static_cast<double>(signal.size());
        for (std::size_t i = 0; i < guide_.size(); ++i) {
            // Relief is measured in allowed errors: going from full to no occlusion changes the
            // signal by 10, which lifts the guide by ten times the error, too much for the
            // simplifier to flatten at tolerance 1. Taking off the mean keeps the guide near the
            // real surface.
            guide_[i] += vertices_[i].normal * (error_ * (signal[i] - static_cast<float>(mean)));
        }
        // In one pass, the many flat triangles beside a crisp edge would outvote its curve.
        if (crispCount > 0) {
            for (const float tolerance : kGentlePasses) Simplify(tolerance);
        }
    }

    /// Thins the mesh out until it is `tolerance` times its allowed error away from what it was.
    void Simplify(float tolerance) {
        // Without triangles there may be no vertices either, and the calls below take the address
        // of the first guide point.
        if (indices_.empty()) return;
        if (!solid_.faces.empty()) {
            // Dropping a sliver turns its neighbours' edges into rim, which can expose further
            // slivers, so this repeats until a pass finds none.
            while (DropRimSlivers()) {
            }
        }
        const float scale = meshopt_simplifyScale(&guide_[0].x, guide_.size(), sizeof(Vec3));
        std::vector<std::uint32_t> kept(indices_.size());
        // The simplifier expects an error relative to the size of the mesh, hence the division:
        // error 0.002, tolerance 1.2 and scale 2 give 0.0012. The target of 0 indices leaves the
        // error as the limit on thinning. Each call starts from the triangles that the last one
        // left.
        kept.resize(meshopt_simplify(kept.data(), indices_.data(), indices_.size(), &guide_[0].x, guide_.size(),
                                     sizeof(Vec3), 0, error_ * tolerance / scale, 0, nullptr));
        // At a high tolerance a small solid could collapse entirely. It then keeps the triangles
        // it had.
        if (!kept.empty()) indices_ = std::move(kept);
    }

    // Copies a vertex when an index first refers to it, so those orphaned by thinning stay behind.
    // Indices 7, 2, 5, 5, 2, 9 become 0, 1, 2, 2, 1, 3 in an empty part. The part must already
    // hold one blend shape per morph name, and their arrays grow in step with its vertices.
    void AppendTo(ModelPart& part) {
        meshopt_optimizeVertexCache(indices_.data(), indices_.data(), indices_.size(), vertices_.size());
        std::vector<std::optional<std::uint32_t>> placed(vertices_.size());
        for (const std::uint32_t index : indices_) {
            if (!placed[index]) {
                placed[index] = static_cast<std::uint32_t>(part.vertices.size());
                part.vertices.push_back(vertices_[index]);
                for (std::size_t shape = 0; shape < offsets_.size(); ++shape) {
                    part.blendShapes[shape].positions.push_back(offsets_[shape][index].position);
                    part.blendShapes[shape].normals.push_back(offsets_[shape][index].normal);
                }
            }
            part.indices.push_back(*placed[index]);
        }
    }

private:
    Surface MakeSurface() const {
        if (solid_.faces.empty()) {
            // The clip comes after the margin, so that the margin cannot reach past it.
            const Box bounds = solid_.field.Bounds().Grown(2.3f * cell_).Clipped(Settings().clip);
            return Surface::FromField(solid_.field, bounds, cell_);
        }
        Surface surface;
        for (const Face& face : solid_.faces) surface.AddFace(face.corners, face.outwards, cell_);
        return surface;
    }

    /// Drops what faces away from the only side that is looked at, and what lies inside the rest of the part.
    void DropUnseen(Surface& surface) const {
        // A cover must hide things for good, so it has to be drawn, opaque and in the same part.
        // Neither solid may have morphs, since a moving shape could bring the hidden surface into
        // view.
        std::vector<const Field*> covers;
        for (const Solid& other : design_.solids) {
            if (&other != &solid_ && other.settings.part == Settings().part && !other.settings.ghost &&
                IsOpaque(other) && other.morphs.empty() && solid_.morphs.empty()) {
                covers.push_back(&other.field);
            }
        }
        // Not a vector of bool, whose packed bits would make threads write to the same byte.
        std::vector<char> unseen(surface.points.size());
        tbb::parallel_for(std::size_t{0}, unseen.size(), [&](std::size_t i) {
            const Surface::Point& point = surface.points[i];
            const auto hides = [&](const Field* cover) {
                // Being just inside is not enough: the point must lie more than a cell deep, as
                // the cover's own mesh follows its field only roughly. The bounds are tested first
                // to spare most field evaluations.
                return !cover->IsBeyond(point.position, 0) && (*cover)(point.position) < -cell_;
            };
            // With unit vectors this means more than about 117 degrees away from the viewing side,
            // so surfaces just past the outline are kept.
            unseen[i] = (Settings().seenFrom && glm::dot(point.normal, *Settings().seenFrom) < kFacingAway) ||
                        std::ranges::any_of(covers, hides);
        });
        // One visible corner is enough to keep a triangle, which leaves an overlap instead of a
        // gap at the border.
        std::erase_if(surface.triangles, [&](const Surface::Triangle& triangle) {
            return std::ranges::all_of(triangle.corners, [&](std::uint32_t corner) { return unseen[corner]; });
        });
    }

    /// A triangle without area on the rim of a flat face hides that rim from the simplifier, which then cuts its
    /// corners off. Tells whether there were any.
    bool DropRimSlivers() {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> edges;
        // Entry i runs from corner i to the next corner of its own triangle, wrapping at the
        // third: for i = 5 the other end is 5 - 2 + 0 = 3.
        for (std::size_t i = 0; i < indices_.size(); ++i)
            edges.emplace_back(indices_[i], indices_[i - i % 3 + (i + 1) % 3]);
        auto sorted = edges;
        std::ranges::sort(sorted);
        // Neighbours with the same winding run along a shared edge in opposite directions. An edge
        // whose reverse is absent therefore has a triangle on one side only.
        const auto isRim = [&](const auto& edge) {
            return !std::ranges::binary_search(sorted, std::pair(edge.second, edge.first));
        };
        std::vector<std::uint32_t> kept;
        for (std::size_t i = 0; i < indices_.size(); i += 3) {
            const auto side = [&](std::size_t n) {
                return vertices_[edges[i + n].second].position - vertices_[edges[i + n].first].position;
            };
            // Dividing the cross product by both lengths would give the sine of the angle, so this
            // test does not depend on scale. Multiplying instead also lets a side of length zero
            // count as a sliver.
            const bool isSliver =
                glm::length(glm::cross(side(0), side(1))) <= kSliverSine * glm::length(side(0)) * glm::length(side(1));
            if (isSliver && std::ranges::any_of(std::span(edges).subspan(i, 3), isRim)) continue;
            kept.insert(kept.end(), {indices_[i], indices_[i + 1], indices_[i + 2]});
        }
        return std::exchange(indices_, kept).size() != kept.size();
    }

    // Paints apply in order, later ones over earlier ones. The lowest bit of `regions` belongs to
    // the next crisp paint, and soft paints use up no bit. With crisp, soft and crisp paints and
    // `regions` = 2, the first has weight 0, the soft one is weighed by position, and the last has
    // weight 1.
    Finish FinishAt(Vec3 position, std::uint64_t regions) const {
        Finish finish = Settings().finish;
        for (const Paint& paint : solid_.paints) {
            const bool crisp = paint.region.softness == 0;
            const float weight = crisp ? static_cast<float>(regions & 1) : paint.region.WeightAt(position);
            paint.change.ApplyTo(finish, weight * paint.amount);
            regions >>= crisp;
        }
        return finish;
    }

    /// A point on a crisp edge becomes one vertex for each side. Returns the point behind every vertex.
    std::vector<std::uint32_t> MakeVertices(const Surface& surface) {
        std::vector<std::uint32_t> sources;
        // Triangles with the same region bits share a table, and so their vertices. The same point
        // under other bits gets a vertex of its own, with its own finish.
        std::map<std::uint64_t, std::vector<std::optional<std::uint32_t>>> vertexOf;
        for (const auto& [corners, regions] : surface.triangles) {
            auto& known = vertexOf.try_emplace(regions, surface.points.size()).first->second;
            float alpha = 0;
            for (const std::uint32_t corner : corners) {
                if (!known[corner]) {
                    const auto& [position, normal] = surface.points[corner];
                    const Finish finish = FinishAt(position, regions);
                    known[corner] = static_cast<std::uint32_t>(vertices_.size());
                    vertices_.push_back({.position = position,
                                         .normal = normal,
                                         .color = {finish.color, finish.alpha},
                                         .gloss = finish.gloss,
                                         .skin = finish.skin,
                                         .metal = finish.metal});
                    sources.push_back(corner);
                }
                indices_.push_back(*known[corner]);
                alpha += vertices_[indices_.back()].color.a;
            }
            // Takes back the three indices just added when the corners are practically transparent
            // together. Their vertices stay, as other triangles may use them.
            if (alpha < kInvisibleAlpha) indices_.resize(indices_.size() - 3);
        }
        return sources;
    }

    /// Records what each blend shape does to a vertex, and returns a mix of it all for the simplifier to respect.
    Vec3 MorphVertex(std::size_t vertex, const Surface::Point& point) {
        Vec3 mix(0.0f);
        for (const Morph& morph : solid_.morphs) {
            const Surface::Point moved = Morphed(solid_, morph, point, cell_);
            // Added rather than assigned, so that several morphs with the same index combine into
            // one blend shape.
            offsets_[morph.index][vertex].position += moved.position - point.position;
            offsets_[morph.index][vertex].normal += moved.normal - point.normal;
            // Unequal shares, or a shape that opens and one that closes would cancel.
            mix += (moved.position - point.position) * (morph.index % 2 == 0 ? 0.7f : 0.35f);
        }
        // If shapes 0 and 1 move a vertex by 0.1 and -0.1, the mix is 0.07 - 0.035 = 0.035 instead
        // of nothing.
        return mix;
    }

    /// Leaves crisp paint out, so that both sides of its edge stay joined.
    float SignalOf(const ModelVertex& vertex) const {
        const Finish finish = FinishAt(vertex.position, 0);
        // The square root makes a step between dark colours count for more than an equal step
        // between light ones: 0.01 to 0.04 becomes 0.1 to 0.2, while 0.81 to 0.84 hardly changes.
        float signal = glm::dot(glm::sqrt(finish.color), kColorWeight) + finish.alpha * kAlphaWeight +
                       vertex.occlusion * kOcclusionWeight + vertex.keyLight * kShadowWeight +
                       glm::dot(vertex.normal, kNormalWeight);
        if (const float maxEdge = MaxEdgeFor(design_, solid_); maxEdge > 0) {
            // A ripple along each axis, about 3.14 times `maxEdge` from crest to crest. A flat
            // triangle much longer than the limit would stray from it, so the simplifier keeps
            // vertices in between. This discourages long edges but does not forbid them.
            signal += glm::dot(glm::sin(vertex.position * (2 / maxEdge)), Vec3(kEdgeLimitWeight));
        }
        return signal;
    }

    const Design& design_;
    const Solid& solid_;
    float cell_;
    float error_;
    std::vector<ModelVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<std::vector<Surface::Point>> offsets_;  // by blend shape, then by vertex
    // What the simplifier measures: position, mixed blend shapes and relief, in the order of
    // `vertices_`. It does not go into the model.
    std::vector<Vec3> guide_;
};

// One tolerance serves every solid, so detail is lost evenly. It starts at 1 and grows by a fifth
// each round, up to about 198 in the thirtieth. A budget of 0 means no limit and ends after the
// first round.
void FitBudget(std::vector<SolidMesh>& meshes, const Design& design, const Entry& recipe) {
    float tolerance = 1;
    for (int round = 0; round < kBudgetRounds; ++round, tolerance *= kBudgetStep) {
        tbb::parallel_for_each(meshes, [&](SolidMesh& mesh) { mesh.Simplify(tolerance); });
        std::size_t count = 0;
        for (const SolidMesh& mesh : meshes) count += mesh.TriangleCount();
        if (design.triangleBudget == 0 || count <= design.triangleBudget) return;
    }
    recipe["triangles"].Fail("is too few for this model");
}

/// Stretches the texture over the part as it is seen along an axis: along +z, along +x, or from above.
void ProjectUvs(ModelPart& part, int axis) {
    for (ModelVertex& vertex : part.vertices) {
        // Reads the part's bounds, so Measure must have run. A part that is flat along an axis has
        // no extent to divide by there.
        const Vec3 share = Engine::SafeDivide(vertex.position - part.boundsMin, part.boundsMax - part.boundsMin);
        vertex.uv = {axis == 0 ? 1 - share.z : share.x, 1 - (axis == 1 ? share.z : share.y)};
    }
}

bool Moves(const ModelBlendShape& shape) {
    return std::ranges::any_of(shape.positions, [](Vec3 offset) { return offset != Vec3(0.0f); });
}

/// Joins every mesh that belongs to the same part as `settings`.
ModelPart MakePart(const Design& design, const SolidSettings& settings, std::vector<SolidMesh>& meshes) {
    // Name, pivot and texture axis come from the settings passed in, which BakeModel takes from
    // the first mesh of the part.
    ModelPart part{.name = settings.part, .pivot = settings.pivot};
    for (const std::string& name : design.morphNames) part.blendShapes.push_back({name});
    for (SolidMesh& mesh : meshes) {
        if (mesh.Settings().part == part.name) mesh.AppendTo(part);
    }
    // Blend shapes go together or not at all: if one moves anything, the still ones remain too,
    // and their positions keep matching `morphNames`.
    if (std::ranges::none_of(part.blendShapes, Moves)) part.blendShapes.clear();
    if (!design.chains.empty()) {
        for (const auto& vertex : part.vertices) part.influences.push_back(InfluenceAt(design.chains, vertex.position));
    }
    part.Measure();
    ProjectUvs(part, settings.uvAxis);
    return part;
}

}  // namespace

Engine::Model BakeModel(const Entry& recipe) {
    const Design design = Design::Read(recipe);
    const Lighting lighting(design);
    std::vector<SolidMesh> meshes;
    for (const Solid& solid : design.solids) {
        const Box bounds = solid.Bounds();
        // Ghosts get no mesh but stay in the design, where they can still cast shade. A box
        // without extent along some axis is skipped as well.
        if (!solid.settings.ghost && glm::all(glm::lessThan(bounds.min, bounds.max)))
            meshes.emplace_back(design, solid);
    }
    tbb::parallel_for_each(meshes, [&](SolidMesh& mesh) { mesh.Build(lighting); });
    FitBudget(meshes, design, recipe);

    Engine::Model model{.bones = MakeBones(design.chains)};
    for (const SolidMesh& mesh : meshes) {
        // The first mesh with a part name has already brought in the others that share it.
        if (model.FindPart(mesh.Settings().part)) continue;
        const ModelPart& part = model.parts.emplace_back(MakePart(design, mesh.Settings(), meshes));
        if (part.indices.empty()) {
            recipe["solids"].Fail(fmt::format("part \"{}\" has no surface; is it thinner than its cell?", part.name));
        }
    }
    if (model.parts.empty()) recipe["solids"].Fail("there is nothing to draw");
    return model;
}

// The luminance weights add up to 1, so black becomes the deep gold, white the pale one, and the
// rest falls in between. Alpha is kept, so see-through places stay so.
Engine::Model Gilded(Engine::Model model) {
    const Vec3 deep = ToLinear({1.0f, 0.7f, 0.1f});
    const Vec3 pale = ToLinear({1.0f, 0.92f, 0.5f});
    const Vec3 luminance(0.21f, 0.72f, 0.07f);
    for (ModelPart& part : model.parts) {
        for (ModelVertex& vertex : part.vertices) {
            const float lightness = glm::dot(Vec3(vertex.color), luminance);
            vertex.color = {glm::mix(deep, pale, lightness), vertex.color.a};
            vertex.gloss = 0.9f;
            vertex.metal = 0.6f;
            vertex.skin = 0;
        }
    }
    return model;
}

}  // namespace Studio
