#pragma once

#include <array>
#include <optional>

#include "engine/render/draw_list.h"
#include "engine/ui/atlas.h"

namespace Engine {

/// Where and how one element of a canvas appears on the screen.
struct ScreenPose {
    Mat4 toScreen{1};          ///< From the element's local space to screen pixels.
    Color tint;                ///< Of the groups and buttons around it.
    std::optional<Rect> clip;  ///< Screen pixels.

    Color Tinted(Color c) const { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; }
    Vec2 ToScreen(Vec2 local) const { return Vec2(toScreen * Vec4(local, 0, 1)); }
    /// None for an element that is squashed flat.
    std::optional<Vec2> ToLocal(Vec2 screen) const;
    /// The upright screen rectangle around a local one.
    Rect ScreenBounds(const Rect& local) const;
    /// Screen pixels per local unit, along the longer axis.
    float Scale() const;
};

/// What a `Graphic` draws with. Positions are in the graphic's local space.
class Painter {
public:
    Painter(DrawList& list, Atlas& atlas, const ScreenPose& pose)
        : list_(list), atlas_(atlas), pose_(pose), scale_(pose.Scale()) {}

    const ScreenPose& Where() const { return pose_; }

    /// The copy of a sprite that suits a size of `unitsPerPixel` local units for each of its pixels. Plain white for
    /// none.
    AtlasRegion Find(const Sprite& sprite, float unitsPerPixel);

    /// Draws the `part` of a picture, which runs from (0, 0) at its bottom left to (1, 1).
    void Draw(const AtlasRegion& picture, const Rect& area, Color color, const Rect& part = {{0, 0}, {1, 1}});
    /// The same for any four points that go round a quad, with the point of the picture that each shows.
    void Draw(const AtlasRegion& picture, const std::array<Vec2, 4>& corners, Color color,
              const std::array<Vec2, 4>& part, BlendMode blend = BlendMode::Alpha);
    /// A whole sprite. The corners are its bottom left, bottom right, top right and top left.
    void Quad(const Sprite& sprite, const std::array<Vec2, 4>& corners, Color color,
              BlendMode blend = BlendMode::Alpha);
    void Fill(const Rect& area, Color color) { Draw({}, area, color); }
    /// `stroke` grows the character on every side.
    void Character(char32_t code, Vec2 pen, float fontSize, float stroke, Color color);

private:
    DrawList& list_;
    Atlas& atlas_;
    const ScreenPose& pose_;
    float scale_;
};

/// Bottom left, bottom right, top right, top left.
inline std::array<Vec2, 4> CornersOf(const Rect& rect) {
    return {rect.min, Vec2(rect.max.x, rect.min.y), rect.max, Vec2(rect.min.x, rect.max.y)};
}

}  // namespace Engine
