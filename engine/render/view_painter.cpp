/*
 * Paints a queue's items into an intermediate buffer of the output's size, then draws that buffer
 * onto the output with smoothing. `Paint` replaces the output, while `PaintOver` blends onto it.
 * Both go through `PaintScene`, which renders the shadow map first and then the scene. Buffers are
 * reused by size until `ReleaseUnused` finds them idle.
 */
#include "engine/render/view_painter.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/host/screen.h"
#include "engine/render/box_math.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace Engine {
namespace {

constexpr Color kClear{0, 0, 0, 0};
constexpr Color kLetterbox{0.07f, 0.08f, 0.16f};
constexpr int kShadowSize = 96;
/// Leaves the blur an empty border, which the map repeats beyond its edge.
constexpr float kShadowMargin = 1.15f;
/// In view space: half way between the key light and the line of sight, so that the shadow stays near the tool.
const Vec3 kShadowDirection{0.27f, -0.36f, 0.89f};

Vec2 SizeOf(const Texture* output) {
    return output ? output->Size() : Screen::Size();
}

}  // namespace

void ViewPainter::Paint(Gpu& gpu, const RenderQueue& queue, const Texture* output) {
    const Color background = queue.GetCamera().Background();
    const bool isEmpty = queue.Items().empty() && !queue.Backdrop();
    // With neither items nor a backdrop, the shadow and scene passes are skipped and the
    // background colour alone is filled in.
    const Texture* scene = isEmpty ? nullptr : &PaintScene(gpu, queue, queue.Items(), background, SizeOf(output));

    gpu.BeginPass({.target = output, .clearColor = kLetterbox});
    Fill(gpu, {.texture = scene, .blend = BlendMode::Opaque, .material = scene ? &smoothing_ : nullptr}, background);
}

void ViewPainter::PaintOver(Gpu& gpu, const RenderQueue& queue, Items items, const Texture* output) {
    // The buffer starts out transparent, so that the output shows through wherever no item draws.
    const Texture& scene = PaintScene(gpu, queue, items, kClear, SizeOf(output));
    gpu.BeginPass({.target = output});
    Fill(gpu, {.texture = &scene, .material = &smoothing_});
}

const Texture& ViewPainter::PaintScene(Gpu& gpu, const RenderQueue& queue, Items items, Color clear, Vec2 size) {
    const Camera& camera = queue.GetCamera();
    // Must come before the scene's `BeginPass`, because it begins passes of its own on other
    // targets.
    const ShaderValues& shadow = PaintShadow(gpu, camera, items);
    const Texture& buffer = BufferOfSize(size);
    gpu.BeginPass({&buffer, clear, true, camera.ViewMatrix(), camera.ProjectionMatrix()});

    const auto drawItems = [&](bool opaque) {
        for (const RenderQueue::Item& item : items) {
            // The two sweeps split the items by blending across all sorting orders: an opaque item
            // of order 1 is still drawn before a translucent one of order 0.
            if ((item.mesh.blend == BlendMode::Opaque) != opaque) continue;
            MeshDraw draw = item.mesh;
            draw.values = item.castsShadow ? &unshadowed_ : &shadow;
            item.list ? gpu.Draw(*item.list) : gpu.Draw(draw);
        }
    };
    drawItems(true);
    // After the opaque items, so that it fills only what they left open, and before the blended
    // ones, which need it behind them.
    if (queue.Backdrop()) Fill(gpu, {.blend = BlendMode::Opaque, .material = queue.Backdrop()});
    drawItems(false);
    return buffer;
}

const ShaderValues& ViewPainter::PaintShadow(Gpu& gpu, const Camera& camera, Items items) {
    if (!sharpShadow_) {
        sharpShadow_ = Texture::CreateTarget(kShadowSize, kShadowSize);
        softShadow_ = Texture::CreateTarget(kShadowSize, kShadowSize);
        // Every draw samples a map, an empty one where no shadow falls, so that all draw with the same shaders and
        // the frame in which a caster first appears has none of them to build. A speck and its blur build the shadow's
        // own.
        gpu.BeginPass({sharpShadow_.get(), kClear, true});
        gpu.Draw({&speck_, &caster_});
        gpu.BeginPass({softShadow_.get(), kClear});
        Fill(gpu, {.texture = sharpShadow_.get(), .blend = BlendMode::Opaque, .material = &blur_});
        unshadowed_.Set("_ShadowMap", std::make_shared<Texture>(Bitmap(kShadowSize, kShadowSize, Color32{0, 0, 0, 0})));
        unshadowed_.Set("_ViewToShadow", Mat4(1));
    }
    std::optional<Bounds> casters;
    for (const RenderQueue::Item& item : items) {
        // The first caster is joined with its own bounds, so the box does not stretch to the
        // origin.
        if (item.castsShadow) casters = Union(casters.value_or(item.bounds), item.bounds);
    }
    // The soft map may still hold an earlier shadow, so without casters the empty map is handed
    // out.
    if (!casters) return unshadowed_;

    const Quat facing = camera.GetNode().Rotation() * LookRotation(kShadowDirection);
    // `translate` multiplies from the right: the casters' centre moves to the origin first, and
    // the inverse rotation follows.
    const Mat4 view = glm::translate(glm::mat4_cast(glm::conjugate(facing)), -casters->Center());
    // Half the diagonal is the radius of a sphere around the box, so the casters fit at any
    // rotation. A box of 2 by 1 by 2 has a diagonal of 3, which gives 1.5 * 1.15 = 1.725.
    const float reach = glm::length(casters->Size()) / 2 * kShadowMargin;
    const Mat4 projection = glm::orthoLH_NO(-reach, reach, -reach, reach, -reach, reach);
    gpu.BeginPass({sharpShadow_.get(), kClear, true, view, projection});
    for (const RenderQueue::Item& item : items) {
        if (item.castsShadow) gpu.Draw({item.mesh.mesh, &caster_, item.mesh.toWorld});
    }
    gpu.BeginPass({softShadow_.get(), kClear});
    Fill(gpu, {.texture = sharpShadow_.get(), .blend = BlendMode::Opaque, .material = &blur_});

    shadowed_.Set("_ShadowMap", softShadow_);
    // Read from the right: the camera's view space to world, to the shadow's view, to its clip
    // space.
    shadowed_.Set("_ViewToShadow", projection * view * glm::inverse(camera.ViewMatrix()));
    return shadowed_;
}

void ViewPainter::Fill(Gpu& gpu, const DrawStyle& style, Color color) {
    quad_.Clear();
    quad_.AddRect(style, {{-1, -1}, {1, 1}}, color);
    // The list is emptied by the next fill, so `Draw` must be done with its contents when it
    // returns.
    gpu.Draw(quad_);
}

const Texture& ViewPainter::BufferOfSize(Vec2 size) {
    // Views of equal size share a buffer, which works because each scene reaches its output before
    // the next is painted.
    for (Buffer& buffer : buffers_) {
        if (buffer.texture->Size() != size) continue;
        buffer.isUsed = true;
        return *buffer.texture;
    }
    // The reference is to the texture, not to the `Buffer`, so it survives growth of `buffers_`.
    return *buffers_.emplace_back(Buffer{Texture::CreateTarget(ToInt(size.x), ToInt(size.y))}).texture;
}

void ViewPainter::ReleaseUnused() {
    // Erasing comes before the marks are reset. A buffer used since the last call stays, and goes
    // at the next call unless it is used again.
    std::erase_if(buffers_, [](const Buffer& buffer) { return !buffer.isUsed; });
    for (Buffer& buffer : buffers_) buffer.isUsed = false;
}

}  // namespace Engine
