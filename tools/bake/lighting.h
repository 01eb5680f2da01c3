#pragma once

#include "tools/bake/design.h"
#include "tools/bake/surface.h"

namespace Studio {

/// Works out how the solids of a design shade one another. It refers to the design, which must outlive it.
class Lighting {
public:
    explicit Lighting(const Design& design);

    /// The share of the ambient light that reaches a point of `solid`.
    float Openness(const Solid& solid, const Surface::Point& point) const;
    /// The share of the key light that reaches it.
    float KeyLight(const Solid& solid, const Surface::Point& point) const;

private:
    /// The distance to the nearest solid that occludes, or `limit` when that is less.
    float Clearance(const Solid& own, float ownSlope, Vec3 point, float limit) const;

    const Design& design_;
    std::vector<const Solid*> occluders_;
};

}  // namespace Studio
