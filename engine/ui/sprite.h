#pragma once

#include <memory>

namespace Engine {

class Texture;

/// A picture of the interface, or null. Authored as a content path such as "sprites/ui/gem". The interface keeps a copy
/// of its pixels, so they must not change once it has been drawn; a render target is shown live.
using Sprite = std::shared_ptr<Texture>;

/// Sprites are baked at twice the size that they have on a canvas.
inline constexpr float kSpritePixelsPerUnit = 2;

}  // namespace Engine
