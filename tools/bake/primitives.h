#pragma once

#include <vector>

#include "tools/bake/field.h"

/// The shapes that every model is made of, centred on the origin. Round ones stand along y.
namespace Studio::Primitives {

Field Sphere(float radius);
Field Ellipsoid(Vec3 radii);
Field RoundedBox(Vec3 halfSize, float rounding);
Field Cylinder(float radius, float halfHeight, float rounding);
Field Torus(float ringRadius, float tubeRadius);
/// Everything on the side that `normal` points away from.
Field HalfSpace(Vec3 normal);
/// Round cones from each knot (x, y, z, radius) to the next.
Field Tube(const std::vector<Vec4>& knots);
/// An outline in x and y, made thick along z.
Field Extrusion(const std::vector<Vec2>& outline, float halfDepth, float rounding);
/// A profile of (radius, y) turned about y, and closed towards the axis at both ends.
Field Lathe(const std::vector<Vec2>& profile);

/// Points along a smooth curve through `knots`. A closed curve ends where it began.
std::vector<Vec4> Spline(const std::vector<Vec4>& knots, bool closed);

}  // namespace Studio::Primitives
