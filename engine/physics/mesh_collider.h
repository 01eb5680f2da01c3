#pragma once

#include <vector>

#include "engine/physics/collider.h"

namespace Engine {

/// Takes its shape from the `MeshRenderer` of its node, as that is posed when the collider is first used.
class MeshCollider : public Collider {
public:
    static void Describe(Fields<MeshCollider>& f);

    bool IsConvex() const override { return convex_; }
    /// Takes the renderer's meshes anew, as blend shapes and bones have them now.
    void Rebuild();

protected:
    void OnLoaded() override;
    Shape BuildShape(Vec3 scale) const override;

private:
    void Capture() const;

    bool convex_ = false;  ///< The hull around the mesh in place of its triangles.
    mutable std::vector<Vec3> points_;
    mutable std::optional<Shape> triangles_;
};

}  // namespace Engine
