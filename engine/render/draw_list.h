#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/bitmap.h"

namespace Engine {

class Material;
class Texture;

enum class BlendMode { Opaque, Alpha, Additive };

struct DrawVertex {
    Vec3 position;  ///< Screen pixels from the bottom left in an overlay; world space in a `RenderQueue`.
    Vec2 uv;
    Color32 color;  ///< Multiplies the texture.
};

/// How triangles are drawn. What it points to must live until the frame is drawn.
struct DrawStyle {
    const Texture* texture = nullptr;  ///< Plain white when null.
    BlendMode blend = BlendMode::Alpha;
    std::optional<Rect> scissor;  ///< Screen pixels.
    /// Takes the place of the "sprite" shader. It gets `texture` as "_MainTex".
    const Material* material = nullptr;

    bool operator==(const DrawStyle&) const = default;
};

/// Unlit, two-sided triangles, drawn in the order they were added. Neighbours of one style share a draw call.
class DrawList {
public:
    struct Batch {
        DrawStyle style;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };

    /// `indices` count from the first of `vertices`.
    void AddTriangles(const DrawStyle& style, std::span<const DrawVertex> vertices,
                      std::span<const std::uint32_t> indices);
    /// The corners go round the quad.
    void AddQuad(const DrawStyle& style, const std::array<DrawVertex, 4>& corners);
    /// An upright picture: `uv.min` is its top left corner.
    void AddRect(const DrawStyle& style, const Rect& area, Color color = {}, const Rect& uv = {{0, 0}, {1, 1}});
    /// Keeps the memory for the next frame.
    void Clear();

    bool Empty() const { return batches_.empty(); }
    const std::vector<DrawVertex>& Vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& Indices() const { return indices_; }
    const std::vector<Batch>& Batches() const { return batches_; }

private:
    std::vector<DrawVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Batch> batches_;
};

}  // namespace Engine
