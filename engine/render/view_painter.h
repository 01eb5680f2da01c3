#pragma once

#include <memory>
#include <span>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_queue.h"

namespace Engine {

/// The passes that turn a camera's queue into a picture: the soft shadow, the scene, and edge smoothing.
class ViewPainter {
public:
    using Items = std::span<const RenderQueue::Item>;

    /// Replaces what `output` holds by all that the camera sees. A null `output` is the screen.
    void Paint(Gpu& gpu, const RenderQueue& queue, const Texture* output);
    /// Blends some of the queue's items over what `output` holds.
    void PaintOver(Gpu& gpu, const RenderQueue& queue, Items items, const Texture* output);

    /// Frees the buffers of the sizes that were not painted since the last call.
    void ReleaseUnused();

private:
    struct Buffer {
        std::shared_ptr<Texture> texture;
        bool isUsed = true;
    };

    const Texture& PaintScene(Gpu& gpu, const RenderQueue& queue, Items items, Color clear, Vec2 size);
    /// The values that receivers need, which stand until the next call.
    const ShaderValues& PaintShadow(Gpu& gpu, const Camera& camera, Items items);
    void Fill(Gpu& gpu, const DrawStyle& style, Color color = {});
    const Texture& BufferOfSize(Vec2 size);

    std::vector<Buffer> buffers_;
    std::shared_ptr<Texture> sharpShadow_, softShadow_;
    ShaderValues shadowed_, unshadowed_;
    const Material smoothing_{"fxaa"};
    const Material caster_{"shadow_caster"};
    const Material blur_{"shadow_blur"};
    const Mesh speck_{ModelPart{.vertices = std::vector<ModelVertex>(3), .indices = {0, 1, 2}}};
    DrawList quad_;
};

}  // namespace Engine
