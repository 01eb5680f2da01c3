/*
 * Erases a texture's alpha where a brush stroke meets the mesh that wears it, and counts the red
 * that is left. Activate makes a working texture from the source, finds each texel's place on the
 * mesh and sorts the visible texels into square tiles. Erase passes over tiles out of reach and
 * drops texels once their alpha is 0. ChannelCounter compares generation and erasure numbers with
 * those it last saw, so it looks again only at tiles that a stroke has reached since.
 */
#include "engine/paint/paintable_texture.h"

#include <optional>

#include "engine/assets/fields.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "engine/scene/runtime.h"

namespace Engine {
namespace {

/// Filtering reads this many texels beyond the mesh's edge, so they are erased with it.
constexpr int kBleed = 2;
constexpr int kRedThreshold = 64;
/// The size of a ragged edge's bumps, as a share of the brush's radius.
constexpr float kRaggedBumpShare = 0.45f;

struct ActiveTextures : System {
    std::vector<Handle<PaintableTexture>> all;
};

/// Where on a mesh each texel of a picture lies.
class SurfaceMap {
public:
    SurfaceMap(int width, int height) : width_(width), height_(height), points_(std::size_t(width) * height) {}

    // Rows follow one another, and a texel that no triangle covers holds none. The cast comes
    // before the product so that a large picture does not overflow int.
    const std::optional<Vec3>& At(int x, int y) const { return points_[std::size_t(y) * width_ + x]; }

    void Add(const ModelPart& mesh) {
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            Add(mesh.vertices[mesh.indices[i]], mesh.vertices[mesh.indices[i + 1]], mesh.vertices[mesh.indices[i + 2]]);
        }
    }

    /// Gives the texels next to the mesh the place of a neighbour.
    void Bleed() {
        // Gathered first and written afterwards, so that one pass spreads by exactly one texel.
        // Written in place, a point at x = 3 would fill 4, then 5, and so on to the end of the
        // row.
        std::vector<std::pair<std::size_t, Vec3>> added;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                if (At(x, y)) continue;
                std::optional<Vec3> point;
                if (x > 0) point = At(x - 1, y);
                if (!point && x + 1 < width_) point = At(x + 1, y);
                if (!point && y > 0) point = At(x, y - 1);
                if (!point && y + 1 < height_) point = At(x, y + 1);
                if (point) added.emplace_back(std::size_t(y) * width_ + x, *point);
            }
        }
        for (const auto& [texel, point] : added) points_[texel] = point;
    }

private:
    static float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

    void Add(const ModelVertex& first, const ModelVertex& second, const ModelVertex& third) {
        constexpr float kSlack = 1e-4f;  // Keeps rounding from dropping a texel on a shared edge.
        const Vec2 size(width_, height_);
        const Vec2 a = first.uv * size, b = second.uv * size, c = third.uv * size;
        // Twice the signed area in texels. Its sign cancels out in the divisions below, so
        // triangles of either winding work; one without area in the picture would divide by 0 and
        // is left out.
        const float area = Cross(b - a, c - a);
        if (area == 0) return;

        // Coordinates beyond the picture are cut off, not wrapped round.
        const glm::ivec2 low = glm::clamp(glm::min(a, glm::min(b, c)), Vec2(0), size - 1.f);
        const glm::ivec2 high = glm::clamp(glm::max(a, glm::max(b, c)), Vec2(0), size - 1.f);
        for (int y = low.y; y <= high.y; ++y) {
            for (int x = low.x; x <= high.x; ++x) {
                const Vec2 offset = Vec2(x, y) + 0.5f - a;
                // The weights of the second and third corner at the texel's centre. With corners
                // (0,0), (4,0) and (0,4) the area is 16; texel (1,1) has the offset (1.5,1.5), so
                // u and v are both 6 / 16 = 0.375, and their sum of 0.75 puts it inside.
                const float u = Cross(offset, c - a) / area, v = Cross(b - a, offset) / area;
                if (u < -kSlack || v < -kSlack || u + v > 1 + kSlack) continue;
                points_[std::size_t(y) * width_ + x] =
                    (1 - u - v) * first.position + u * second.position + v * third.position;
            }
        }
    }

    int width_, height_;
    std::vector<std::optional<Vec3>> points_;
};

/// Measures many points' distances to one stroke.
class StrokeRuler {
public:
    explicit StrokeRuler(const PaintStroke& stroke) : from_(stroke.from), way_(stroke.to - from_), ray_(stroke.ray) {
        const Vec3 direction = Normalized(ray_);
        // Only the part of the way across the ray counts, so that a point's place along the ray
        // does not shift its place along the way.
        wayShare_ = ShareOf(way_ - direction * glm::dot(way_, direction));
        rayShare_ = ShareOf(ray_);
    }

    float DistanceTo(Vec3 point) const {
        Vec3 offset = point - from_;
        // Takes off the way first and the ray second; what is left is the distance. With ray
        // (0,0,2) and way (4,0,1), the offset (2,1,1.5) lies 0.5 along the way, which leaves
        // (0,1,1); that lies 0.5 along the ray, which leaves (0,1,0), a distance of 1. The clamps
        // hold the nearest point within the sweep.
        offset -= way_ * Clamp01(glm::dot(offset, wayShare_));
        return glm::length(offset - ray_ * Clamp01(glm::dot(offset, rayShare_)));
    }

private:
    /// Its dot product with a point tells how far along `span` that lies, from 0 to 1.
    static Vec3 ShareOf(Vec3 span) {
        const float squared = glm::dot(span, span);
        // A brush that has not moved has no way to divide by. Its share of 0 leaves the offset
        // alone, and the sweep shrinks to the single ray.
        return squared > std::numeric_limits<float>::min() ? span / squared : Vec3(0);
    }

    Vec3 from_, way_, ray_, wayShare_, rayShare_;
};

/// Smooth noise from 0 to 1, fixed in space, whose bumps are about `cell` across.
float Bumps(Vec3 point, float cell) {
    const Vec3 scaled = point / cell;
    const Vec3 corner = glm::floor(scaled);
    const Vec3 t = scaled - corner;
    // Flattens the blend at each lattice corner, so neighbouring cells join without a crease.
    const Vec3 share = t * t * (3.0f - 2.0f * t);
    float sum = 0;
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose the corner of the cell: 5 gives (1,0,1).
        const glm::ivec3 side(i & 1, i >> 1 & 1, i >> 2 & 1);
        const glm::ivec3 lattice = glm::ivec3(corner) + side;
        // Unsigned arithmetic wraps in a defined way, for negative coordinates and large products
        // alike.
        std::uint32_t hash = static_cast<std::uint32_t>(lattice.x) * 73856093u ^
                             static_cast<std::uint32_t>(lattice.y) * 19349663u ^
                             static_cast<std::uint32_t>(lattice.z) * 83492791u;
        hash = (hash ^ hash >> 15) * 0x2c1b3c6du;
        hash ^= hash >> 12;
        // Picks `share` on the far side and its complement on the near one. The eight products add
        // up to 1, which keeps the sum between 0 and 1.
        const Vec3 weight = glm::mix(1.0f - share, share, Vec3(side));
        sum += weight.x * weight.y * weight.z * static_cast<float>(hash & 0xffffu) / 0xffffu;
    }
    // Blended corners keep to the middle; this spreads them out again.
    return glm::smoothstep(0.25f, 0.75f, sum);
}

bool IsRed(Color32 texel) {
    // Weighs red by alpha without a division: the product must reach 64 * 255 = 16320. Full red of
    // 255 counts down to an alpha of 64, while a red of 128 needs 128.
    return texel.r * texel.a >= kRedThreshold * 255;
}

}  // namespace

float PaintStroke::DistanceTo(Vec3 point) const {
    return StrokeRuler(*this).DistanceTo(point);
}

REGISTER_TYPE(PaintableTexture);
REGISTER_TYPE(ChannelCounter);

void PaintableTexture::Describe(Fields<PaintableTexture>& f) {
    f.Optional("texture", &PaintableTexture::source_);
    f.Optional("slot", &PaintableTexture::slot_);
    f.Optional("group", &PaintableTexture::group_);
}

std::vector<PaintableTexture*> PaintableTexture::InGroup(std::string_view group) {
    std::vector<PaintableTexture*> members;
    for (const auto& texture : Runtime::Use<ActiveTextures>().all) {
        // A handle in the list can be empty, so it is tested before use.
        if (texture && texture->group_ == group) members.push_back(texture.Get());
    }
    return members;
}

void PaintableTexture::Activate() {
    // A second call while active changes nothing and so keeps what has been erased. After a
    // Deactivate the picture starts again from the source.
    if (current_ || !source_) return;
    renderer_ = &GetNode().Require<MeshRenderer>();
    current_ = std::make_shared<Texture>(source_->Pixels());
    renderer_->SharedMaterial()->SetTexture(slot_, current_);
    MapTexels();
    // Tells a ChannelCounter that its lists belong to an earlier picture and must be built anew.
    ++generation_;
    Runtime::Use<ActiveTextures>().all.emplace_back(this);
}

void PaintableTexture::Deactivate() {
    if (!std::exchange(current_, nullptr)) return;
    // MapTexels only adds to the tiles, so the old ones have to go before the next activation.
    tiles_.clear();
    std::erase_if(Runtime::Use<ActiveTextures>().all,
                  [this](const auto& texture) { return !texture || texture.Get() == this; });
}

void PaintableTexture::MapTexels() {
    Bitmap& picture = current_->Edit();
    SurfaceMap surface(picture.width, picture.height);
    for (std::size_t part = 0; part < renderer_->PartCount(); ++part) {
        surface.Add(renderer_->CurrentMesh(part).Geometry());
    }
    // Recorded before the bleeding: texels just outside the mesh can be erased with it but do not
    // count as part of it.
    isOnMesh_.clear();
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) isOnMesh_.push_back(surface.At(x, y).has_value());
    }
    for (int pass = 0; pass < kBleed; ++pass) surface.Bleed();

    // Rounded up, so that a partial tile at the edge has its own number: with tiles of 32, a width
    // of 100 gives 131 / 32 = 4.
    const int across = (picture.width + kTileSize - 1) / kTileSize;
    lastErasures_.assign(std::size_t(across) * ((picture.height + kTileSize - 1) / kTileSize), 0);
    for (int top = 0; top < picture.height; top += kTileSize) {
        for (int left = 0; left < picture.width; left += kTileSize) {
            Tile tile;
            tile.firstRow = top;
            tile.firstColumn = left;
            // Its place in the full grid, which TileOf must work out the same way. The position in
            // tiles_ would not do, since tiles without texels are not stored.
            tile.index = std::size_t(top / kTileSize) * across + left / kTileSize;
            for (int y = top; y < std::min(top + kTileSize, picture.height); ++y) {
                for (int x = left; x < std::min(left + kTileSize, picture.width); ++x) {
                    if (!surface.At(x, y)) picture.At(x, y).a = 0;  // No brush could ever reach it.
                    if (picture.At(x, y).a == 0) continue;
                    tile.texels.push_back({*surface.At(x, y), static_cast<std::uint32_t>(y * picture.width + x)});
                    tile.center += *surface.At(x, y);
                }
            }
            if (tile.texels.empty()) continue;
            tile.center /= static_cast<float>(tile.texels.size());
            for (const Texel& texel : tile.texels) {
                // Centre and radius form a ball round all the tile's texels, by which Erase can
                // rule out the whole tile with one measurement.
                tile.radius = std::max(tile.radius, glm::distance(texel.position, tile.center));
            }
            tiles_.push_back(std::move(tile));
        }
    }
}

void PaintableTexture::Erase(const PaintStroke& stroke) {
    if (!current_ || !renderer_) return;
    const Mat4 toWorld = renderer_->MeshToWorld();
    // A mesh scaled flat has no inverse to bring the stroke into its space.
    if (glm::determinant(toWorld) == 0) return;
    const Mat4 toMesh = glm::inverse(toWorld);
    PaintStroke local = stroke;
    // The stroke is moved into the mesh's space once, rather than every texel into the world. The
    // 1 lets the translation act on points; the ray is a difference of points and takes 0.
    local.from = toMesh * Vec4(stroke.from, 1);
    local.to = toMesh * Vec4(stroke.to, 1);
    local.ray = toMesh * Vec4(stroke.ray, 0);
    // Converts the radius by the scale of the x axis: on a mesh scaled by 2, a radius of 0.2
    // becomes 0.1, which is still 0.2 in the world.
    local.radius *= glm::length(Vec3(toMesh[0]));
    const float core = local.radius * local.hardness;
    const StrokeRuler ruler(local);

    ++erasures_;
    for (Tile& tile : tiles_) {
        if (tile.texels.empty() || ruler.DistanceTo(tile.center) >= local.radius + tile.radius) continue;
        // Noted for a tile within reach even if no texel changes. That costs ChannelCounter a
        // needless look at most, whereas a missed note would leave its count too high.
        lastErasures_[tile.index] = erasures_;
        const Texture::Rows rows{tile.firstRow, std::min(tile.firstRow + kTileSize, current_->Height())};
        const Texture::Columns columns{tile.firstColumn, std::min(tile.firstColumn + kTileSize, current_->Width())};
        std::vector<Color32>& pixels = current_->EditRegion({rows, columns}).pixels;
        std::erase_if(tile.texels, [&](const Texel& texel) {
            float distance = ruler.DistanceTo(texel.position);
            if (local.ragged > 0 && distance < local.radius) {
                // The divisor is at most 1, so bumps only draw the edge inwards and texels beyond
                // the radius need no noise. With ragged at 0.5 and a bump of 1, a distance of 0.6
                // counts as 1.2.
                distance /= 1 - local.ragged * Bumps(texel.position, local.radius * kRaggedBumpShare);
            }
            if (distance >= local.radius) return false;
            // Full inside the core and fading to 0 at the radius. With radius 0.2 and hardness
            // 0.75 the core is 0.15, so a distance of 0.175 gives 0.5. At hardness 1 the first
            // case takes every texel that gets here, and there is no empty span to divide by.
            const float cover = distance <= core ? 1 : InverseLerp(local.radius, core, distance);
            std::uint8_t& alpha = pixels[texel.index].a;
            // Strokes do not add up: the lowest alpha stands. A cover of 0.5 at full opacity
            // leaves at most 127, however often it is repeated.
            alpha = std::min(alpha, static_cast<std::uint8_t>(255 * Clamp01(1 - cover * local.opacity)));
            return alpha == 0;
        });
    }
}

std::size_t PaintableTexture::TileOf(std::size_t texel) const {
    const auto width = static_cast<std::size_t>(current_->Width());
    const std::size_t across = (width + kTileSize - 1) / kTileSize;
    // With a width of 100 and tiles of 32 there are 4 across. Texel 4070 is row 40, column 70, so
    // its tile is 1 * 4 + 2 = 6. Needs an active texture, as the width comes from it.
    return texel / width / kTileSize * across + texel % width / kTileSize;
}

void ChannelCounter::SetMaskTexture(std::shared_ptr<Texture> mask) {
    mask_ = std::move(mask);
    // Differing from the paintable's generation is what makes CountR start over, here with the new
    // mask.
    generation_ = 0;
}

int ChannelCounter::CountR() {
    const auto& paintable = GetNode().Require<PaintableTexture>();
    if (!paintable.Current()) return 0;
    const std::vector<Color32>& pixels = paintable.Current()->Pixels().pixels;
    const auto isGone = [&pixels](std::uint32_t texel) { return !IsRed(pixels[texel]); };

    if (std::exchange(generation_, paintable.Generation()) != paintable.Generation()) {
        // The mask decides which texels count at all; without one the picture's own red does. It
        // is matched by texel index, so it has to be laid out like the picture, and the loop ends
        // with the shorter of the two.
        const std::vector<Color32>& mask = mask_ ? mask_->Pixels().pixels : pixels;
        left_.assign(paintable.TileCount(), {});
        total_ = leftCount_ = 0;
        for (std::uint32_t texel = 0; texel < std::min(pixels.size(), mask.size()); ++texel) {
            if (!paintable.IsOnMesh(texel) || !IsRed(mask[texel])) continue;
            // Texels already gone still belong to the total, against which the remainder is
            // measured below.
            ++total_;
            if (isGone(texel)) continue;
            left_[paintable.TileOf(texel)].push_back(texel);
            ++leftCount_;
        }
        countedErasures_ = paintable.Erasures();
    }
    // Brushes only erase, so a texel that is gone need never be looked at again, nor a square that no stroke reached.
    if (countedErasures_ != paintable.Erasures()) {
        leftCount_ = 0;
        for (std::size_t tile = 0; tile < left_.size(); ++tile) {
            // If strokes up to 5 are counted, a tile last reached by stroke 7 is sifted again and
            // one last reached by 4 keeps its list.
            if (paintable.LastErasureOf(tile) > countedErasures_) std::erase_if(left_[tile], isGone);
            leftCount_ += left_[tile].size();
        }
        countedErasures_ = paintable.Erasures();
    }
    const auto count = static_cast<float>(leftCount_);
    // A few stray texels count as none. With a share of 0.01 and a total of 5000, 40 left gives 0
    // while 60 gives 60. A total of 0 gives 0 too.
    return count <= kNegligibleShare * static_cast<float>(total_) ? 0 : static_cast<int>(leftCount_);
}

}  // namespace Engine
