#pragma once

#include "engine/render/bitmap.h"

namespace Engine {
class Camera;
}

namespace Studio {

/// What a perspective camera sees, centred and filling the screen's size, on a clear ground and with a white border.
/// The camera is left as it was. Throws std::runtime_error when it sees nothing.
Engine::Bitmap CaptureIcon(Engine::Camera& camera);

}  // namespace Studio
