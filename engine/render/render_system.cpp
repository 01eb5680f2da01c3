/*
 * Draws whole frames, to the screen or into a texture that is read back. `Run` and the full-screen
 * `Capture` share `DrawFrame`, while a single camera's capture goes straight to the painter. Each
 * draw builds fresh queues from `drawables_`. Whoever finishes a frame releases the painter's idle
 * buffers and then ends the GPU's frame.
 */
#include "engine/render/render_system.h"

#include <glm/gtc/matrix_transform.hpp>
#include <list>

#include "engine/host/screen.h"
#include "engine/host/window.h"
#include "engine/render/camera.h"
#include "engine/render/gles/gles_gpu.h"
#include "engine/render/texture.h"
#include "engine/render/view_painter.h"

namespace Engine {
namespace {

/// An overlay, or the items of one sorting order that an overlay camera sees.
struct Sheet {
    int sortingOrder = 0;
    Overlay* overlay = nullptr;
    const RenderQueue* queue = nullptr;
    ViewPainter::Items items;
};

void AddSheets(const RenderQueue& queue, std::vector<Sheet>& sheets) {
    const auto& items = queue.Items();
    // Relies on the queue being sorted by order: each round jumps to the end of a run of equal
    // orders. Orders 0, 0, 3 give two sheets, one of two items and one of a single item.
    for (auto first = items.begin(); first != items.end();) {
        const auto end = std::ranges::upper_bound(items, first->sortingOrder, {}, &RenderQueue::Item::sortingOrder);
        sheets.push_back({first->sortingOrder, nullptr, &queue, {first, end}});
        first = end;
    }
}

}  // namespace

Bitmap NullGpu::ReadPixels(const Texture& target) {
    return {target.Width(), target.Height()};
}

RenderSystem::RenderSystem()
    : gpu_(std::make_unique<NullGpu>()),
      painter_(std::make_unique<ViewPainter>()),
      overlayList_(std::make_unique<DrawList>()) {}

// Defined here because `unique_ptr` needs the complete types, which the header only
// forward-declares.
RenderSystem::~RenderSystem() = default;

Window& RenderSystem::OpenWindow(const WindowOptions& options) {
    if (window_) throw std::logic_error("There is a window already.");
    window_ = std::make_unique<Window>(options);
    // The GPU is built on the window. As `window_` is declared before `gpu_`, it is also destroyed
    // after it.
    gpu_ = CreateGlesGpu(*window_);
    drawsEveryFrame_ = !options.offscreen;
    return *window_;
}

void RenderSystem::UseGpu(std::unique_ptr<Gpu> gpu) {
    gpu_ = std::move(gpu);
    drawsEveryFrame_ = true;
}

void RenderSystem::AddOverlay(Overlay& overlay) {
    Get().overlays_.push_back(&overlay);
}

void RenderSystem::RemoveOverlay(Overlay& overlay) {
    // Without a runtime or a render system there is nothing to remove from, and the call does
    // nothing.
    if (auto* system = Runtime::Exists() ? Runtime::Find<RenderSystem>() : nullptr)
        std::erase(system->overlays_, &overlay);
}

void RenderSystem::Run(Phase phase) {
    if (phase != Phase::Draw || !drawsEveryFrame_) return;
    DrawFrame(nullptr);
    painter_->ReleaseUnused();
    gpu_->EndFrame();
}

void RenderSystem::DrawFrame(const Texture* output) {
    for (const Camera* camera : cameras_) {
        // These come before the main camera, so that its view can show their textures as of this
        // frame.
        if (camera->Target()) painter_->Paint(*gpu_, RenderQueue(*camera, drawables_), camera->Target().get());
    }
    Camera* main = Camera::Main();
    if (main) {
        painter_->Paint(*gpu_, RenderQueue(*main, drawables_), output);
    } else {
        gpu_->BeginPass({.target = output, .clearColor = Color{0, 0, 0}});
    }
    DrawOverlays(output, main);
}

void RenderSystem::DrawOverlays(const Texture* output, Camera* main) {
    std::vector<Sheet> sheets;
    for (Overlay* overlay : overlays_) sheets.push_back({overlay->SortingOrder(), overlay});
    // A list, because sheets keep pointers to the queues, which a growing vector would move.
    std::list<RenderQueue> queues;
    if (main) {
        for (const Handle<Camera>& camera : main->OverlayStack()) {
            if (camera && camera->IsActiveAndEnabled()) AddSheets(queues.emplace_back(*camera, drawables_), sheets);
        }
    }
    // Overlays were pushed first and the sort is stable, so at equal order a camera's items cover
    // an overlay.
    std::ranges::stable_sort(sheets, {}, &Sheet::sortingOrder);

    // Neighbouring overlays share one list and one pass, which must go out before a camera's items
    // are painted over them. Coordinates are in screen pixels even when `output` is an enlarged
    // capture target.
    const auto flush = [&] {
        if (overlayList_->Empty()) return;
        const Vec2 size = Screen::Size();
        gpu_->BeginPass({.target = output, .projection = glm::orthoLH_NO(0.f, size.x, 0.f, size.y, -1e6f, 1e6f)});
        gpu_->Draw(*overlayList_);
        overlayList_->Clear();
    };
    for (const Sheet& sheet : sheets) {
        if (sheet.overlay) {
            Guarded([&] { sheet.overlay->Draw(*overlayList_); });
        } else {
            flush();
            painter_->PaintOver(*gpu_, *sheet.queue, sheet.items, output);
        }
    }
    flush();
}

Bitmap RenderSystem::Capture(int supersampling) {
    return CaptureWith(Screen::Size(), supersampling, [this](const Texture& target) { DrawFrame(&target); });
}

Bitmap RenderSystem::Capture(const Camera& camera, int supersampling) {
    return CaptureWith(camera.PixelSize(), supersampling, [&](const Texture& target) {
        painter_->Paint(*gpu_, RenderQueue(camera, drawables_), &target);
    });
}

Bitmap RenderSystem::CaptureWith(Vec2 size, int supersampling, const std::function<void(const Texture&)>& draw) {
    // `drawsEveryFrame_` is also true after `UseGpu`, which brings a GPU without a window.
    if (!window_ && !drawsEveryFrame_) OpenWindow({.offscreen = true});
    // Factors below 1 count as 1. A size of 640 by 360 at factor 2 is drawn at 1280 by 720 and
    // reduced at the end.
    const glm::ivec2 enlarged = glm::ivec2(size) * std::max(supersampling, 1);
    const auto target = Texture::CreateTarget(enlarged.x, enlarged.y);
    draw(*target);
    const Bitmap picture = gpu_->ReadPixels(*target);
    // When `Run` does not draw, nothing else ends the frame or frees the buffers this capture
    // used.
    if (!drawsEveryFrame_) {
        painter_->ReleaseUnused();
        gpu_->EndFrame();
    }
    return picture.Reduced(supersampling);
}

}  // namespace Engine
