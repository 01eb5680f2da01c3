/*
 * Turns rubbing with a tool into progress for the ailment on the same node. Each frame asks
 * whether the current tool belongs to the ailment, is near it and has moved lately; the answer
 * switches the particles and the sound, and while it is yes, the progress rises at a steady pace.
 */
#include "game/content/diseases/rub_to_cure.h"

#include "engine/render/particle_system.h"
#include "game/core/audio/sound_component.h"
#include "game/core/utils/haptics.h"
#include "game/levels/tools/tool_service.h"

namespace Sanavel {
namespace {

/// A hand stands still for a moment where it turns round, and a mouse does not report in every frame.
constexpr float kSecondsOfGrace = 0.12f;
constexpr float kHapticInterval = 0.1f;

}  // namespace

REGISTER_TYPE(RubToCure);

void RubToCure::Describe(Fields<RubToCure>& f) {
    f.Inject(&RubToCure::toolService_);
    f.Optional("duration", &RubToCure::duration_);
    f.Optional("radius", &RubToCure::radius_);
    f.Optional("particles", &RubToCure::particles_);
    f.Optional("sound", &RubToCure::sound_);
    // OnUpdate divides by the duration.
    f.Check(f.Self().duration_ > 0s, "duration", "must be above 0");
}

void RubToCure::OnCreate() {
    disease_ = &GetNode().Require<DiseaseHandler>();
}

void RubToCure::OnUpdate() {
    SetRubbing(!disease_->IsCompleted() && IsToolRubbing());
    if (!isRubbing_) return;
    Haptics::ContinuousHaptic(kHapticInterval);
    // With a duration of 2 s, a frame of 0.02 s adds 0.01, however fast the hand moves.
    disease_->IncreaseProgress(Time::Delta() / duration_.count());
}

bool RubToCure::IsToolRubbing() {
    // An ailment goes with the organ's scene, which outlasts the tool service's.
    const IToolHandler* tool = toolService_ ? toolService_->CurrentTool() : nullptr;
    if (!tool || tool->Data()->GetDiseaseData() != disease_->Data()) return false;

    const Node& pivot = tool->PivotTransform();
    // The first position seen is only recorded, since there is nothing to compare it with. The
    // tool has to move before it counts as rubbing.
    if (lastToolPosition_ && lastToolPosition_ != pivot.Position()) lastMoveTime_ = Time::Now();
    lastToolPosition_ = pivot.Position();
    // Going into the pivot's space and keeping only x and y drops the depth, so the tool's height
    // above the skin doesn't matter.
    const Vec2 offset = pivot.InverseTransformDirection(GetNode().Position() - pivot.Position());
    return glm::length(offset) < radius_ && Time::Now() < lastMoveTime_ + kSecondsOfGrace;
}

void RubToCure::SetRubbing(bool isRubbing) {
    // Only a change passes, or the effects would be started anew in every frame.
    if (std::exchange(isRubbing_, isRubbing) == isRubbing) return;
    if (isRubbing) {
        if (particles_) particles_->Play();
        if (sound_) sound_->Play();
    } else {
        if (particles_) particles_->Stop();
        if (sound_) sound_->Stop();
    }
}

}  // namespace Sanavel
