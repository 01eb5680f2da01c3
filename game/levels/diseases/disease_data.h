#pragma once

#include "engine/scene/template.h"
#include "game/levels/data/data_base.h"

namespace Sanavel {

/// An ailment kind. Kinds are compared by the identity of this asset.
class DiseaseData : public DataBase {
public:
    static void Describe(Fields<DiseaseData>& f);

    const std::vector<Template>& Templates() const { return templates_; }
    /// One of the templates, at random; none when there are none.
    Template GetTemplate() const;
    bool RotateBySurfaceNormal() const { return rotateBySurfaceNormal_; }
    bool RotateRandom() const { return rotateRandom_; }
    /// The lowest and the highest random roll.
    Vec2 RotateAngle() const { return rotateAngle_; }
    bool ResetLocalScaleToOne() const { return resetLocalScaleToOne_; }

private:
    std::vector<Template> templates_;
    bool rotateBySurfaceNormal_ = true;
    bool rotateRandom_ = true;
    Vec2 rotateAngle_{-180, 180};
    bool resetLocalScaleToOne_ = false;
};

}  // namespace Sanavel
