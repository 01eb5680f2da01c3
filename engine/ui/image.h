#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace Engine {

struct AtlasRegion;

/// A sprite, or without one a plain colour, in its node's rectangle.
class Image : public Graphic {
public:
    enum class Type {
        Simple,  ///< As large as fits, in its own proportions.
        Stretched,
        Sliced,  ///< The four quarters keep their size and the seams between them stretch: panels.
        Capped,  ///< The two halves are scaled to the height and the seam stretches: buttons and bars.
        Cutout,  ///< Simple, with its colour going on all round to the edges of the screen.
    };
    enum class FillMethod { Horizontal, Vertical, Radial };

    static void Describe(Fields<Image>& f);

    const Sprite& GetSprite() const { return sprite_; }
    void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }
    /// Sizes its rectangle to the sprite as it was drawn, before the bake doubled it; without a sprite it keeps its
    /// size.
    void SetNativeSize();

    /// The share that is drawn: from the left, from the bottom, or clockwise from the top. A capped bar keeps both
    /// ends.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }

    void Paint(Painter& painter) override;

private:
    void PaintWhole(Painter& painter, const Rect& area) const;
    void PaintSlices(Painter& painter, const Rect& area) const;
    void PaintSector(Painter& painter, const AtlasRegion& picture, const Rect& area) const;
    void PaintSurround(Painter& painter, const Rect& area) const;

    Sprite sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1;
    float cornerScale_ = 1;
};

}  // namespace Engine
