#pragma once

#include <memory>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/scene/runtime.h"

namespace Engine {

class Camera;
class Drawable;
class DrawList;
class Gpu;
class Texture;
class ViewPainter;
class Window;
struct WindowOptions;

/// Something drawn over the cameras' picture, in screen pixels: a canvas, a console.
class Overlay {
public:
    virtual ~Overlay() = default;

    /// A higher order covers a lower one; of equals, the one added later covers.
    virtual int SortingOrder() const = 0;
    /// Called only in frames that are really drawn, so it must not be what moves any state on.
    virtual void Draw(DrawList& list) = 0;
};

/// Draws the frame: cameras with targets, the main camera, then overlays and overlay cameras by sorting order.
/// It has the GPU that does nothing, and skips the work, until a window is opened.
class RenderSystem : public System {
public:
    static RenderSystem& Get() { return Runtime::Use<RenderSystem>(); }

    RenderSystem();
    ~RenderSystem() override;

    /// Draws every frame from now on, unless the window is off screen. Throws `DisplayError`.
    Window& OpenWindow(const WindowOptions& options);
    /// Draws every frame with this GPU.
    void UseGpu(std::unique_ptr<Gpu> gpu);

    /// The overlay must be removed before it is destroyed. Removing one is safe while the runtime shuts down.
    static void AddOverlay(Overlay& overlay);
    static void RemoveOverlay(Overlay& overlay);

    // These two open an off-screen window when there is no GPU yet, and throw `DisplayError` if that fails.
    // They draw at `supersampling` times the size and reduce the result.
    /// The screen as it would be drawn now.
    Bitmap Capture(int supersampling = 1);
    /// What one camera sees, enabled or not, at its pixel size and over its background, alpha included.
    Bitmap Capture(const Camera& camera, int supersampling = 1);

    /// The running ones, in the order they were enabled.
    const std::vector<Camera*>& Cameras() const { return cameras_; }

    void Run(Phase phase) override;

private:
    friend class Camera;
    friend class Drawable;

    void DrawFrame(const Texture* output);
    void DrawOverlays(const Texture* output, Camera* main);
    Bitmap CaptureWith(Vec2 size, int supersampling, const std::function<void(const Texture&)>& draw);

    std::vector<Camera*> cameras_;
    std::vector<Drawable*> drawables_;
    std::vector<Overlay*> overlays_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Gpu> gpu_;
    std::unique_ptr<ViewPainter> painter_;
    std::unique_ptr<DrawList> overlayList_;
    bool drawsEveryFrame_ = false;
};

}  // namespace Engine
