#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace Engine {

class MeshRenderer;
class Texture;

/// What a brush covers in one frame: a sphere that runs along `ray` from every point between `from` and `to`.
struct PaintStroke {
    Vec3 from{}, to{};
    Vec3 ray{};  ///< Zero leaves a capsule.
    float radius = 0;
    float hardness = 1;  ///< The share of the radius that is erased evenly; beyond it the stroke fades out.
    float opacity = 1;
    /// The share of the radius by which the edge wanders in and out. The wandering is fixed on the surface, so that a
    /// straight stroke leaves a crumbled edge, and going over it again leaves the same one.
    float ragged = 0;

    float DistanceTo(Vec3 point) const;
};

/// A copy of a picture that brushes erase where they touch the mesh on this node. While it is active the copy is the
/// "slot" texture of the renderer's shared material. The mesh must keep its shape, and its scale must be even.
class PaintableTexture : public Component {
public:
    static void Describe(Fields<PaintableTexture>& f);

    /// The active ones that the brushes of `group` paint.
    static std::vector<PaintableTexture*> InGroup(std::string_view group);

    /// Takes effect at the next activation.
    void SetTexture(std::shared_ptr<Texture> source) { source_ = std::move(source); }
    /// Starts from a fresh copy of the source. Without a source, or while active, it does nothing.
    void Activate();
    void Deactivate();

    /// None while inactive.
    const Texture* Current() const { return current_.get(); }
    /// Whether the mesh shows this texel, counted row by row.
    bool IsOnMesh(std::size_t texel) const { return isOnMesh_[texel]; }
    /// Counts the activations.
    int Generation() const { return generation_; }

    /// Brushes erase by squares of this side.
    static constexpr int kTileSize = 16;
    std::size_t TileCount() const { return lastErasures_.size(); }
    /// The square that holds a texel.
    std::size_t TileOf(std::size_t texel) const;
    /// Counts the strokes that reached the texture.
    std::uint64_t Erasures() const { return erasures_; }
    /// The count of the last stroke that may have changed that square; 0 when none has since the activation.
    std::uint64_t LastErasureOf(std::size_t tile) const { return lastErasures_[tile]; }

    /// Lowers the alpha under a stroke given in the world. Going over a place again erases no more.
    void Erase(const PaintStroke& stroke);

protected:
    void OnEnable() override { Activate(); }
    void OnDisable() override { Deactivate(); }

private:
    struct Texel {
        Vec3 position;  ///< In the mesh's space.
        std::uint32_t index;
    };

    /// The texels of a small square that are left to erase, and a sphere around them.
    struct Tile {
        Vec3 center{};
        float radius = 0;
        int firstRow = 0, firstColumn = 0;
        std::size_t index = 0;
        std::vector<Texel> texels;
    };

    void MapTexels();

    std::string slot_ = "_AlphaTexture";
    std::string group_;
    std::shared_ptr<Texture> source_;
    std::shared_ptr<Texture> current_;
    Handle<MeshRenderer> renderer_;
    std::vector<bool> isOnMesh_;
    std::vector<Tile> tiles_;
    std::vector<std::uint64_t> lastErasures_;
    std::uint64_t erasures_ = 0;
    int generation_ = 0;
};

/// Counts what is left of the `PaintableTexture` on its node.
class ChannelCounter : public Component {
public:
    /// So that a speck which nobody can see cannot hold up whoever waits for zero.
    static constexpr float kNegligibleShare = 0.02f;

    /// Only texels that are red in the mask count. It must be as large as the painted picture.
    void SetMaskTexture(std::shared_ptr<Texture> mask);
    /// The texels on the mesh whose red, weighted by alpha, still shows; 0 once their share is negligible.
    int CountR();

private:
    std::shared_ptr<Texture> mask_;
    std::vector<std::vector<std::uint32_t>> left_;  ///< By square of the texture.
    std::size_t leftCount_ = 0, total_ = 0;
    int generation_ = 0;  ///< Of the texture when `left_` was listed.
    std::uint64_t countedErasures_ = 0;
};

}  // namespace Engine
