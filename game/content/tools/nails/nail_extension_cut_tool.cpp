/*
 * Cuts nails in passing, without locking onto them: a drag looks for a target near the movement
 * base, and the target's band decides what happens. In the cutting band the nail is cured in one
 * step, and the lever, the top and the base play a snip. The other bands only affect the speed and
 * the interaction state.
 */
#include "game/content/tools/nails/nail_extension_cut_tool.h"

#include "game/core/utils/haptics.h"

namespace Sanavel {
namespace {

constexpr SweepTool::Bands kBands{.cutBelow = 0.12f, .slowBelow = 0.6f, .slowAbove = 0.35f};
constexpr float kSlowShare = 0.8f;
constexpr Seconds kPressTime = 0.1s;
constexpr Seconds kDipTime = 0.25s;
constexpr Seconds kOpenTime = 0.2s;
constexpr Seconds kRiseTime = 0.1s;
const Vec3 kRaisedAngles{15, 0, 0};

}  // namespace

REGISTER_TYPE(NailExtensionCutTool);

void NailExtensionCutTool::Describe(Fields<NailExtensionCutTool>& f) {
    f.Base<SweepTool>();
    f.Required("lever", &NailExtensionCutTool::lever_);
    f.Required("top", &NailExtensionCutTool::top_);
    f.Optional("leverGo", &NailExtensionCutTool::leverGo_);
    f.Optional("baseGo", &NailExtensionCutTool::baseGo_);
    f.Optional("topGo", &NailExtensionCutTool::topGo_);
}

void NailExtensionCutTool::OnStart() {
    // Read before any snip. Taken at the cut instead, these angles could catch the lever halfway
    // through the last snip, and the rest pose would drift.
    baseRotL_ = lever_->LocalEulerAngles();
    baseRotT_ = top_->LocalEulerAngles();
    SweepTool::OnStart();
}

void NailExtensionCutTool::OnDrag() {
    SweepTool::OnDrag();
    const Target target = FindTarget(MovementBase(), kBands);
    if (!target) return;
    if (target.band == Band::Cut) Cut(*target.disease);
    if (target.band == Band::Free) OnUnInteracted();
    // Only the slow band lowers the speed share, to 0.8; the cutting band already brings it back
    // to 1.
    EaseSpeed(target.band == Band::Slow ? kSlowShare : 1);
}

void NailExtensionCutTool::Cut(DiseaseHandler& nail) {
    OnInteracted();
    Haptics::ContinuousChangeableHaptic(0.1f, 1, true);
    nail.SetProgress(1);
    ScissorsAnim();
}

void NailExtensionCutTool::ScissorsAnim() {
    // The lever and the top return to their saved angles, but the base rises to the fixed
    // `kRaisedAngles`.
    Sequence(lever_)
        .Append(Tween::LocalRotate(lever_, leverGo_, kPressTime))
        .Join(Tween::LocalRotate(MovementBase(), baseGo_, kDipTime))
        .Join(Tween::LocalRotate(top_, topGo_, kPressTime))
        .Append(Tween::LocalRotate(lever_, baseRotL_, kOpenTime))
        .Join(Tween::LocalRotate(top_, baseRotT_, kOpenTime))
        .Join(Tween::LocalRotate(MovementBase(), kRaisedAngles, kRiseTime));
    PlaySound();
}

}  // namespace Sanavel
