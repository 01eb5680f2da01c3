/*
 * Keeps the outline paths of a collider and can rebuild them from a sprite, whose shapes are
 * rectangles centred on the origin. An update sets the number of paths first and then replaces
 * them one by one.
 */
#include "game/core/extensions/polygon_collider_2d.h"

#include <stdexcept>

#include "engine/assets/fields.h"
#include "engine/render/texture.h"

namespace Sanavel {

REGISTER_TYPE(PolygonCollider2D);

void PolygonCollider2D::Describe(Fields<PolygonCollider2D>& f) {
    f.Optional("paths", &PolygonCollider2D::paths_);
}

void PolygonCollider2D::SetPathCount(int count) {
    // Shrinking drops paths from the end, growing adds empty ones, and a negative count clears the
    // list.
    paths_.resize(static_cast<std::size_t>(std::max(count, 0)));
}

const Path2D& PolygonCollider2D::GetPath(int index) const {
    // A negative index becomes a huge unsigned one, so `at` throws `std::out_of_range` for it as
    // well.
    return paths_.at(static_cast<std::size_t>(index));
}

void PolygonCollider2D::SetPath(int index, Path2D points) {
    paths_.at(static_cast<std::size_t>(index)) = std::move(points);
}

Path2D SpritePhysicsShapes::Get(const Sprite& sprite, int index) {
    if (index < 0 || index >= Count(sprite)) throw std::out_of_range("The sprite has no such physics shape");
    const Vec2 half = sprite->Size() / kSpritePixelsPerUnit / 2.0f;
    return {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
}

void PolygonCollider2DExtensions::UpdatePhysicsShape(PolygonCollider2D& col, const Sprite& sprite) {
    const int count = SpritePhysicsShapes::Count(sprite);
    // Must precede `SetPath`, which throws for an index past the end and does not grow the list.
    col.SetPathCount(count);
    for (int i = 0; i < count; ++i) col.SetPath(i, SpritePhysicsShapes::Get(sprite, i));
}

}  // namespace Sanavel
