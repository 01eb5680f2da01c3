/*
 * Builds a brick's visible mesh at random and looks after the dent it leaves. The brick spawns one
 * of its templates under its own node at start, then adjusts that copy's scale, position, rotation
 * and colour. The hole detaches its optional dent node at Init and shrinks it after the cure.
 */
#include "game/content/diseases/foot/brick_hole.h"

#include "engine/base/random.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/extensions/sequence_extensions.h"

namespace Sanavel {
namespace {

constexpr Seconds kHealingDelay = 0.5s;
constexpr Seconds kHealingTime = 1s;

}  // namespace

REGISTER_TYPE(Brick);
REGISTER_TYPE(BrickHole);

void Brick::Describe(Fields<Brick>& f) {
    f.Required("brickTemplates", &Brick::brickTemplates_);
    f.Check(!f.Self().brickTemplates_.empty(), "brickTemplates", "needs a template");
    f.Required("brickColors", &Brick::brickColors_);
    f.Check(!f.Self().brickColors_.empty(), "brickColors", "needs a colour");
    f.Optional("setScaleOfPin", &Brick::setScaleOfPin_);
    f.Optional("scaleToSet", &Brick::scaleToSet_);
    f.Optional("offsetOfPin", &Brick::offsetOfPin_);
    f.Optional("offsetRotationOfPin", &Brick::offsetRotationOfPin_);
}

void Brick::OnStart() {
    brickMesh_ = &Instantiate(SequenceExtensions::GetRandom(brickTemplates_), Placement{.parent = &GetNode()});
    if (setScaleOfPin_) brickMesh_->SetLocalScale(scaleToSet_);
    // The offset adds to the position that the template came with, whereas the scale above
    // replaces the template's.
    brickMesh_->SetLocalPosition(brickMesh_->LocalPosition() + offsetOfPin_);
    if (offsetRotationOfPin_ != Vec3(0)) {
        Vec3 angles = brickMesh_->LocalEulerAngles();
        for (int axis = 0; axis < 3; ++axis) {
            // Each axis draws its own turn on top of the template's: a limit of 10 adds between
            // -10 and 10.
            angles[axis] += Random::Range(-offsetRotationOfPin_[axis], offsetRotationOfPin_[axis]);
        }
        brickMesh_->SetLocalEulerAngles(angles);
    }
    brickMesh_->Require<MeshRenderer>().SetVertexColor(SequenceExtensions::GetRandom(brickColors_));
}

void BrickHole::Describe(Fields<BrickHole>& f) {
    f.Base<DiseaseHandler>();
    f.Required("brick", &BrickHole::brick_);
    f.Optional("transformToClearParent", &BrickHole::transformToClearParent_);
}

void BrickHole::Init(int setupIndex, Node& root) {
    DiseaseHandler::Init(setupIndex, root);
    // From here on, moving the ailment's node leaves this one where it is, so Complete has to
    // shrink it separately.
    if (transformToClearParent_) transformToClearParent_->SetParent(nullptr);
}

void BrickHole::Complete() {
    DiseaseHandler::Complete();
    // The dent starts to shrink 0.5 s after the cure and reaches scale 0 at 1.5 s.
    if (transformToClearParent_) Tween::Scale(transformToClearParent_, 0.f, kHealingTime).Delay(kHealingDelay);
}

}  // namespace Sanavel
