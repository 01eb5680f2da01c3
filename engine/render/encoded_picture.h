#pragma once

#include <optional>
#include <string_view>

#include "engine/base/math.h"

namespace Engine {

/// From the header alone. None when `Bitmap::Decode` would refuse that.
std::optional<glm::ivec2> EncodedPictureSize(std::string_view bytes);

}  // namespace Engine
