#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/ui/sprite.h"
#include "game/prelude.h"

namespace Sanavel {

/// A closed outline in the plane of x and y, in the node's own units. The last point joins the first.
using Path2D = std::vector<Vec2>;

/// The outlines of a flat object. They are kept for whoever asks; bodies that move in the plane collide through the
/// engine's colliders, so these take no part in the physics step.
class PolygonCollider2D : public Component {
public:
    static void Describe(Fields<PolygonCollider2D>& f);

    int PathCount() const { return static_cast<int>(paths_.size()); }
    /// New paths are empty; the last ones go when it shrinks.
    void SetPathCount(int count);
    /// `index` must be below `PathCount`.
    const Path2D& GetPath(int index) const;
    void SetPath(int index, Path2D points);

private:
    std::vector<Path2D> paths_;
};

/// A sprite's outlines for physics, in canvas units (its pixels over `kSpritePixelsPerUnit`) about its centre. The
/// engine keeps no authored outlines for a picture, so a sprite has one: its rectangle, counter-clockwise from the
/// bottom left corner. None has none.
struct SpritePhysicsShapes {
    static int Count(const Sprite& sprite) { return sprite ? 1 : 0; }
    /// `index` must be below `Count`.
    static Path2D Get(const Sprite& sprite, int index);
};

struct PolygonCollider2DExtensions {
    /// The collider takes the sprite's outlines, one path for each.
    static void UpdatePhysicsShape(PolygonCollider2D& col, const Sprite& sprite);
};

}  // namespace Sanavel
