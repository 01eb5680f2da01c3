/*
 * Adds up the triangles and draw calls of a frame, then passes each call on to a real GPU or an
 * idle one, so the load is known either way.
 */
#include "bench/metered_gpu.h"

#include <GLES3/gl3.h>

#include "engine/host/screen.h"
#include "engine/render/gles/gles_gpu.h"
#include "engine/render/render_system.h"

namespace App {

using namespace Engine;

MeteredGpu& MeteredGpu::Install() {
    auto gpu = std::make_unique<MeteredGpu>();
    MeteredGpu& installed = *gpu;
    RenderSystem::Get().UseGpu(std::move(gpu));
    return installed;
}

void MeteredGpu::SetDrawing(bool isDrawing) {
    // The window and the real GPU are made on first use and then kept; later switches only change
    // the target.
    if (isDrawing && !real_)
        real_ = CreateGlesGpu(window_.emplace(WindowOptions{.size = Screen::Size(), .offscreen = true}));
    target_ = isDrawing ? real_.get() : &idle_;
}

void MeteredGpu::Draw(const MeshDraw& draw) {
    thisFrame_.triangles += draw.mesh->Geometry().indices.size() / 3;
    ++thisFrame_.drawCalls;
    target_->Draw(draw);
}

void MeteredGpu::Draw(const DrawList& list) {
    thisFrame_.triangles += list.Indices().size() / 3;
    thisFrame_.drawCalls += list.Batches().size();
    target_->Draw(list);
}

void MeteredGpu::EndFrame() {
    lastFrame_ = std::exchange(thisFrame_, {});
    target_->EndFrame();
    // Waits until the GPU is done, so that a frame's time includes its drawing.
    if (target_ != &idle_) glFinish();
}

}  // namespace App
