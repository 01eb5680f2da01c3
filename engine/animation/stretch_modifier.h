#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace Engine {

/// Stretches its node along its y axis and thins it to match. It takes over the node's local position and scale, so it
/// belongs on a node that only carries the mesh.
class StretchModifier : public Component {
public:
    static void Describe(Fields<StretchModifier>& f);

    /// 0 is the authored shape, 1 twice its height and -0.5 half of it.
    float Amount() const { return amount_; }
    void SetAmount(float amount);

protected:
    void OnLoaded() override;

private:
    float amount_ = 0.0f;
    float origin_ = 0.0f;    ///< The height in the node's space that stays where it is.
    float thinning_ = 1.0f;  ///< 1 keeps the volume and 0 the width.
    Vec3 restPosition_;
    Vec3 restScale_{1.0f};
};

}  // namespace Engine
