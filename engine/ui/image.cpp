/*
 * Paints a sprite or a plain colour into a rectangle, in one of several shapes. Paint settles the
 * area for the image's type and hands it to the helpers, which work in shares from (0, 0) at the
 * bottom left to (1, 1), so that one share picks both the place in the area and the point of the
 * picture. The authored fields of the Graphic base are described here as well.
 */
#include "engine/ui/image.h"

#include "engine/assets/fields.h"
#include "engine/host/screen.h"
#include "engine/render/texture.h"
#include "engine/ui/painter.h"

namespace Engine {
namespace {

constexpr int kOctants = 8;

float Smaller(Vec2 v) {
    return std::min(v.x, v.y);
}
float Larger(Vec2 v) {
    return std::max(v.x, v.y);
}

/// Where a ray from the centre of the unit square, turned clockwise from straight up, leaves it.
Vec2 EdgePoint(float turns) {
    const Vec2 direction(std::sin(turns * 2 * kPi), std::cos(turns * 2 * kPi));
    // Dividing by the larger side pushes the direction out to the square's edge. A quarter turn
    // gives (1, 0), then (0.5, 0), then (1, 0.5), the middle of the right side; an eighth gives
    // the corner (1, 1).
    return direction / (2 * Larger(glm::abs(direction))) + 0.5f;
}

}  // namespace

REGISTER_TYPE(Image);

void Graphic::Describe(Fields<Graphic>& f) {
    f.Optional("color", &Graphic::color_);
    f.Optional("raycastTarget", &Graphic::raycastTarget_);
}

void Image::Describe(Fields<Image>& f) {
    f.Base<Graphic>();
    f.Optional("sprite", &Image::sprite_);
    f.Optional("type", &Image::type_);
    f.Optional("cornerScale", &Image::cornerScale_);
    f.Optional("fillMethod", &Image::fillMethod_);
    f.Optional("fillAmount", &Image::fillAmount_);
}

void Image::SetNativeSize() {
    if (sprite_) GetRect().SetSize(sprite_->Size() / kSpritePixelsPerUnit);
}

void Image::Paint(Painter& painter) {
    Rect area = Area();
    // Also keeps an empty area out of the divisions below. A cutout with nothing filled loses its
    // surround too.
    if (Smaller(area.Size()) <= 0 || fillAmount_ <= 0) return;
    if (!sprite_ || type_ == Type::Stretched) return PaintWhole(painter, area);

    if (type_ == Type::Sliced || type_ == Type::Capped) {
        const int axis = fillMethod_ == FillMethod::Vertical ? 1 : 0;
        // The area is shortened before it is sliced, so the ends stay whole: 200 wide at 0.25
        // becomes a complete bar 50 wide. Radial counts as horizontal here.
        area.max[axis] = Lerp(area.min[axis], area.max[axis], fillAmount_);
        return PaintSlices(painter, area);
    }
    // A 100 by 50 sprite in a 300 by 300 area takes the smaller ratio, 3, and is drawn 300 by 150
    // in the middle.
    const Vec2 half = sprite_->Size() * Smaller(area.Size() / sprite_->Size()) / 2.f;
    area = {area.Center() - half, area.Center() + half};
    PaintWhole(painter, area);
    if (type_ == Type::Cutout) PaintSurround(painter, area);
}

void Image::PaintWhole(Painter& painter, const Rect& area) const {
    const AtlasRegion picture = painter.Find(sprite_, sprite_ ? Larger(area.Size() / sprite_->Size()) : 1);
    if (fillMethod_ == FillMethod::Radial && fillAmount_ < 1) return PaintSector(painter, picture, area);

    const Vec2 share = fillMethod_ == FillMethod::Vertical ? Vec2(1, fillAmount_) : Vec2(fillAmount_, 1);
    painter.Draw(picture, {area.min, area.min + area.Size() * share}, GetColor(), {{0, 0}, share});
}

void Image::PaintSlices(Painter& painter, const Rect& area) const {
    const Vec2 pixels = sprite_->Size();
    const Vec2 fitting = area.Size() / pixels;
    const float scale =
        type_ == Type::Capped ? fitting.y : std::min(cornerScale_ / kSpritePixelsPerUnit, Smaller(fitting));
    // A capped 80 by 40 sprite in a 200 by 20 area has scale 0.5 and corners of 20 by 10, which
    // leaves a seam of 160. The minimum squeezes the halves when the area is narrower than both.
    const Vec2 corner = glm::min(pixels * scale, area.Size()) / 2.f;
    const AtlasRegion picture = painter.Find(sprite_, scale);

    const Vec2 edges[] = {area.min, area.min + corner, area.max - corner, area.max};
    // The middle part runs from 0.5 to 0.5, so a single line of the picture is stretched over the
    // seam.
    constexpr float kParts[] = {0, 0.5f, 0.5f, 1};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            painter.Draw(picture, {{edges[x].x, edges[y].y}, {edges[x + 1].x, edges[y + 1].y}}, GetColor(),
                         {{kParts[x], kParts[y]}, {kParts[x + 1], kParts[y + 1]}});
        }
    }
}

void Image::PaintSector(Painter& painter, const AtlasRegion& picture, const Rect& area) const {
    // The square's corners lie on odd eighths of a turn, so no step cuts across one. An amount of
    // 0.3 gives pieces ending at 0.125, 0.25 and 0.3, each a triangle with its last point doubled
    // to make a quad.
    for (float from = 0; from < fillAmount_; from += 1.f / kOctants) {
        const Vec2 end = EdgePoint(std::min(from + 1.f / kOctants, fillAmount_));
        const std::array<Vec2, 4> part = {Vec2(0.5f), EdgePoint(from), end, end};
        std::array<Vec2, 4> corners;
        std::ranges::transform(part, corners.begin(), [&](Vec2 share) { return area.min + area.Size() * share; });
        painter.Draw(picture, corners, GetColor(), part);
    }
}

void Image::PaintSurround(Painter& painter, const Rect& area) const {
    const auto center = painter.Where().ToLocal(Screen::Size() / 2.f);
    if (!center) return;
    // Half the diagonal reaches the screen's corners at any rotation when the scale is uniform:
    // 600 by 800 pixels at scale 2 gives 250 units.
    const Vec2 reach(glm::length(Screen::Size()) / 2 / painter.Where().Scale());
    const Rect all{glm::min(*center - reach, area.min), glm::max(*center + reach, area.max)};
    // The strips below and above take the full width and the side ones only the picture's height,
    // so a translucent colour never overlaps itself.
    painter.Fill({all.min, {all.max.x, area.min.y}}, GetColor());
    painter.Fill({{all.min.x, area.max.y}, all.max}, GetColor());
    painter.Fill({{all.min.x, area.min.y}, {area.min.x, area.max.y}}, GetColor());
    painter.Fill({{area.max.x, area.min.y}, {all.max.x, area.max.y}}, GetColor());
}

}  // namespace Engine
