/*
 * Draws a sprite as a single quad in world space. `Submit` rebuilds it for each camera, since a
 * billboard's corners depend on the camera's rotation. The queue keeps only a pointer to the list,
 * so the list is a member.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/assets/fields.h"
#include "engine/render/camera.h"
#include "engine/render/render_queue.h"
#include "engine/render/texture.h"

namespace Engine {

REGISTER_TYPE(SpriteRenderer);

void SpriteRenderer::Describe(Fields<SpriteRenderer>& f) {
    f.Base<Drawable>();
    f.Optional("sprite", &SpriteRenderer::sprite_);
    f.Optional("size", &SpriteRenderer::size_);
    f.Optional("color", &SpriteRenderer::color_);
    f.Optional("blend", &SpriteRenderer::blend_);
    f.Optional("billboard", &SpriteRenderer::billboard_);
}

void SpriteRenderer::Submit(RenderQueue& queue) {
    const Node& node = GetNode();
    const Mat4 toWorld = billboard_ ? Trs(node.Position(), queue.GetCamera().GetNode().Rotation(), node.WorldScale())
                                    : node.WorldMatrix();
    const auto corner = [&](Vec2 uv) {
        // UV runs downward and local y upward: for a size of (2, 1), UV (0, 0) lands at (-1, 0.5),
        // the top left.
        return DrawVertex{toWorld * Vec4(Vec2(uv.x - 0.5f, 0.5f - uv.y) * size_, 0, 1), uv, Color32::From(color_)};
    };
    list_.Clear();
    list_.AddQuad({sprite_.get(), blend_}, {corner({0, 0}), corner({1, 0}), corner({1, 1}), corner({0, 1})});
    queue.Add(list_, node.Position());
}

}  // namespace Engine
