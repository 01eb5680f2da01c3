#pragma once

#include <memory>

#include "engine/render/gpu.h"

namespace Engine {

class Window;

/// Draws with OpenGL ES 3 into `window`, which must outlive it.
std::unique_ptr<Gpu> CreateGlesGpu(Window& window);

}  // namespace Engine
