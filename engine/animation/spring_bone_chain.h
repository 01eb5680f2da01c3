#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace Engine {

/// Makes a line of bones dangle and swing behind their root while it is enabled. The chain runs from the root through
/// each first child; the pose it has when enabled is the one it springs back to.
class SpringBoneChain : public Component {
public:
    static void Describe(Fields<SpringBoneChain>& f);

protected:
    void OnEnable() override;
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    /// A bone, and the swinging point in the world at which it aims its child.
    struct Link {
        Handle<Node> bone, child;
        Quat restRotation;
        Vec3 tip, lastTip;
    };

    Node& Root() const;
    void Swing(Link& link) const;
    static void Aim(const Link& link);

    Handle<Node> root_;
    float stiffness_ = 0.05f;  ///< The share of the way back to rest that a tip goes in 1/60 s.
    float damping_ = 0.08f;    ///< The share of its speed that it loses in that time.
    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::vector<Link> links_;
    float unsimulated_ = 0.0f;
};

}  // namespace Engine
