#pragma once

#include <memory>

#include "engine/host/window.h"
#include "engine/render/gpu.h"
#include "engine/render/mesh.h"

namespace App {

/// Counts what each frame asks for. While it is switched on it also draws that, off screen, and waits for the result.
class MeteredGpu : public Engine::Gpu {
public:
    struct Load {
        std::size_t triangles = 0;
        std::size_t drawCalls = 0;
    };

    /// Puts one in the running game's renderer, which owns it.
    static MeteredGpu& Install();

    void SetDrawing(bool isDrawing);
    Load LastFrame() const { return lastFrame_; }

    void BeginPass(const Engine::RenderPass& pass) override { target_->BeginPass(pass); }
    void Draw(const Engine::MeshDraw& draw) override;
    void Draw(const Engine::DrawList& list) override;
    Engine::Bitmap ReadPixels(const Engine::Texture& target) override { return target_->ReadPixels(target); }
    void EndFrame() override;

private:
    std::optional<Engine::Window> window_;
    std::unique_ptr<Engine::Gpu> real_;
    Engine::NullGpu idle_;
    Engine::Gpu* target_ = &idle_;
    Load thisFrame_, lastFrame_;
};

}  // namespace App
