#pragma once

#include "engine/render/renderer.h"

namespace Engine {

/// While enabled, draws a line around the meshes of its node and its descendants.
class Outline : public Drawable {
public:
    static void Describe(Fields<Outline>& f);

    void Submit(RenderQueue& queue) override;

private:
    Color color_;
    float width_ = 4;  ///< Pixels on a screen of the default size.
    Material material_{"outline"};
};

/// What the main camera shows behind everything: a round gradient with faint crosses. The latest enabled one wins.
class Backdrop : public Drawable {
public:
    static void Describe(Fields<Backdrop>& f);

    void Submit(RenderQueue& queue) override;

private:
    Color center_{0.651f, 0.953f, 0.933f};
    Color edge_{0.184f, 0.706f, 0.863f};
    float crosses_ = 0.055f;  ///< How much lighter they are.
    Material material_{"backdrop"};
};

}  // namespace Engine
