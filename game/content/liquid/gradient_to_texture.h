#pragma once

#include <memory>
#include <vector>

#include "engine/assets/fields.h"
#include "game/prelude.h"

namespace Engine {
class Texture;
}

namespace Sanavel {

struct GradientKey {
    static void Describe(Fields<GradientKey>& f);

    float time = 0;
    Color color;
};

/// Bakes a colour gradient into a texture that is one pixel high.
struct GradientToTexture {
    static void Describe(Fields<GradientToTexture>& f);

    /// Level beyond the first and the last key, and white without keys.
    Color Evaluate(float time) const;
    std::shared_ptr<Texture> GenerateTexture();

    int pixels = 32;
    std::vector<GradientKey> gradient;  ///< By time, from 0 to 1.
    std::shared_ptr<Texture> texture;   ///< The last that was baked.
};

}  // namespace Sanavel
