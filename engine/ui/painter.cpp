/*
 * Turns shapes in a graphic's local space into textured quads in screen pixels. Every drawing
 * method ends in the Draw that takes four corners, which applies the pose's tint, transform and
 * clip. The painter only refers to the pose, which must outlive it.
 */
#include "engine/ui/painter.h"

#include "engine/render/texture.h"

namespace Engine {
namespace {

constexpr float kFlatDeterminant = 1e-10f;

}  // namespace

std::optional<Vec2> ScreenPose::ToLocal(Vec2 screen) const {
    const glm::mat2 axes{Vec2(toScreen[0]), Vec2(toScreen[1])};
    // A flattened element has no usable inverse.
    if (std::abs(glm::determinant(axes)) < kFlatDeterminant) return std::nullopt;
    return glm::inverse(axes) * (screen - Vec2(toScreen[3]));
}

Rect ScreenPose::ScreenBounds(const Rect& local) const {
    // Starts inside out, so the first corner sets both ends. A square of 10 turned by 45 degrees
    // ends up about 14.1 wide.
    Rect bounds{Vec2(kInfinity), Vec2(-kInfinity)};
    for (const Vec2& corner : CornersOf(local)) {
        const Vec2 point = ToScreen(corner);
        bounds = {glm::min(bounds.min, point), glm::max(bounds.max, point)};
    }
    return bounds;
}

float ScreenPose::Scale() const {
    return std::max(glm::length(Vec2(toScreen[0])), glm::length(Vec2(toScreen[1])));
}

AtlasRegion Painter::Find(const Sprite& sprite, float unitsPerPixel) {
    return sprite ? atlas_.FindSprite(sprite, unitsPerPixel * scale_) : AtlasRegion{};
}

void Painter::Draw(const AtlasRegion& picture, const Rect& area, Color color, const Rect& part) {
    // Empty and inverted areas are dropped, so callers such as the slicing in Image may pass them.
    if (area.max.x > area.min.x && area.max.y > area.min.y) Draw(picture, CornersOf(area), color, CornersOf(part));
}

void Painter::Draw(const AtlasRegion& picture, const std::array<Vec2, 4>& corners, Color color,
                   const std::array<Vec2, 4>& part, BlendMode blend) {
    const Color32 tint = Color32::From(pose_.Tinted(color));
    if (tint.a == 0) return;
    std::array<DrawVertex, 4> vertices;
    for (size_t i = 0; i < vertices.size(); ++i) {
        // Parts count upward but the region's second coordinate is flipped: in a region from 0.2
        // to 0.4, part 0 reads 0.4 and part 1 reads 0.2.
        const Vec2 uv = picture.uv.min + picture.uv.Size() * Vec2(part[i].x, 1 - part[i].y);
        vertices[i] = {Vec3(pose_.ToScreen(corners[i]), 0), uv, tint};
    }
    list_.AddQuad({.texture = picture.texture, .blend = blend, .scissor = pose_.clip}, vertices);
}

void Painter::Quad(const Sprite& sprite, const std::array<Vec2, 4>& corners, Color color, BlendMode blend) {
    // The longer of two adjoining edges stands in for the width when choosing a copy; the floor of
    // 1 below avoids dividing by zero.
    const float width = std::max(glm::distance(corners[0], corners[1]), glm::distance(corners[0], corners[3]));
    const AtlasRegion picture = sprite ? Find(sprite, width / std::max(sprite->Size().x, 1.f)) : AtlasRegion{};
    Draw(picture, corners, color, CornersOf({{0, 0}, {1, 1}}), blend);
}

void Painter::Character(char32_t code, Vec2 pen, float fontSize, float stroke, Color color) {
    // Stroke and glyph bounds are shares of the font size: a bound of 0.1 at size 40 is 4 units.
    const Atlas::Glyph& glyph = atlas_.FindGlyph(code, fontSize * scale_, stroke / fontSize);
    Draw(glyph.region, {pen + glyph.bounds.min * fontSize, pen + glyph.bounds.max * fontSize}, color);
}

}  // namespace Engine
