/*
 * Gathers triangles into one vertex and one index array, with batches that mark which run of
 * indices uses which style. `AddRect` and `AddQuad` both end in `AddTriangles`, which alone
 * decides whether a batch is extended or begun.
 */
#include "engine/render/draw_list.h"

#include "engine/render/texture.h"

namespace Engine {

void DrawList::AddTriangles(const DrawStyle& style, std::span<const DrawVertex> vertices,
                            std::span<const std::uint32_t> indices) {
    if (indices.empty()) return;
    // Only the last batch can grow, since joining an earlier one would change the drawing order.
    if (batches_.empty() || batches_.back().style != style) {
        batches_.push_back({style, static_cast<std::uint32_t>(indices_.size())});
    }
    batches_.back().indexCount += static_cast<std::uint32_t>(indices.size());

    // Taken before the new vertices go in: for a second quad it is 4, so its index 2 becomes 6.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    for (const std::uint32_t index : indices) indices_.push_back(base + index);
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());

    // The GPU fills a target from its bottom row.
    if (style.texture && style.texture->IsTarget()) {
        for (DrawVertex& vertex : std::span(vertices_).subspan(base)) vertex.uv.y = 1 - vertex.uv.y;
    }
}

void DrawList::AddQuad(const DrawStyle& style, const std::array<DrawVertex, 4>& corners) {
    static constexpr std::uint32_t kIndices[] = {0, 1, 2, 0, 2, 3};
    AddTriangles(style, corners, kIndices);
}

void DrawList::AddRect(const DrawStyle& style, const Rect& area, Color color, const Rect& uv) {
    const Color32 tint = Color32::From(color);
    // Screen y grows upwards but uv y grows downwards, so the bottom corners take `uv.max.y`.
    AddQuad(style, {{{{area.min.x, area.min.y, 0}, {uv.min.x, uv.max.y}, tint},
                     {{area.min.x, area.max.y, 0}, uv.min, tint},
                     {{area.max.x, area.max.y, 0}, {uv.max.x, uv.min.y}, tint},
                     {{area.max.x, area.min.y, 0}, uv.max, tint}}});
}

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

}  // namespace Engine
