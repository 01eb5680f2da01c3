/*
 * Turns the movement of a ray into brush strokes on the paintable textures of a group. Each late
 * update, PaintRay hands its previous and current start to the PaintSphere on its node, which adds
 * its brush settings and passes the stroke to every texture in the group.
 */
#include "engine/paint/paint_sphere.h"

#include "engine/assets/fields.h"
#include "engine/paint/paintable_texture.h"
#include "engine/scene/node.h"

namespace Engine {

REGISTER_TYPE(PaintSphere);
REGISTER_TYPE(PaintRay);

void PaintSphere::Describe(Fields<PaintSphere>& f) {
    f.Optional("group", &PaintSphere::group_);
    f.Optional("radius", &PaintSphere::radius_);
    f.Optional("hardness", &PaintSphere::hardness_);
    f.Optional("opacity", &PaintSphere::opacity_);
    f.Optional("ragged", &PaintSphere::ragged_);
    // Below 1, so that the divisor in PaintableTexture::Erase stays above 0.
    f.Check(f.Self().ragged_ >= 0 && f.Self().ragged_ < 1, "ragged", "must be at least 0 and below 1");
}

void PaintSphere::Paint(Vec3 from, Vec3 to, Vec3 ray, float pressure) const {
    const PaintStroke stroke{from, to, ray, radius_, hardness_, opacity_ * pressure, ragged_};
    if (stroke.opacity <= 0) return;
    for (PaintableTexture* texture : PaintableTexture::InGroup(group_)) texture->Erase(stroke);
}

void PaintRay::Describe(Fields<PaintRay>& f) {
    f.Required("pointA", &PaintRay::pointA_);
    f.Required("pointB", &PaintRay::pointB_);
    f.Optional("pressure", &PaintRay::pressure_);
}

void PaintRay::OnCreate() {
    sphere_ = &GetNode().Require<PaintSphere>();
}

void PaintRay::OnLateUpdate() {
    const Vec3 start = pointA_->Position();
    // Without a last start, as on the first frame or after a disable, the stroke begins and ends
    // at the same place instead of sweeping in from an old one.
    if (sphere_) sphere_->Paint(lastStart_.value_or(start), start, pointB_->Position() - start, pressure_);
    lastStart_ = start;
}

}  // namespace Engine
