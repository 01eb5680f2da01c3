#pragma once

#include <vector>

#include "engine/ui/graphic.h"

namespace Engine {

class ParticleSystem;

/// Draws the particle systems that are authored on its node and below as part of the canvas, in place of the cameras.
class CanvasParticles : public Graphic {
public:
    void Paint(Painter& painter) override;

protected:
    void OnCreate() override;

private:
    std::vector<Handle<ParticleSystem>> systems_;
};

}  // namespace Engine
