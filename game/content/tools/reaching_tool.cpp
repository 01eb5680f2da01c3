/*
 * Finds an ailment within reach and locks it, and steers a sound that may be absent.
 * `FindLockable` only looks: nothing is held until its result goes to `LockOnto`.
 */
#include "game/content/tools/reaching_tool.h"

#include "game/core/audio/sound_component.h"

namespace Sanavel {

void ReachingTool::Describe(Fields<ReachingTool>& f) {
    f.Base<ToolHandlerBase>();
    f.Optional("soundComponent", &ReachingTool::soundComponent_);
}

DiseaseHandler* ReachingTool::FindLockable(const Node& searchFrom, const Node& measureFrom, float lockDistance) const {
    DiseaseHandler* disease = diseaseService_->GetClosestDisease(diseaseData_, searchFrom.Position());
    if (!disease || !CanLock()) return nullptr;
    // Only the ailment nearest to `searchFrom` is measured, even if another lies closer to
    // `measureFrom`. A distance of exactly `lockDistance` is out of reach.
    return glm::distance(disease->GetNode().Position(), measureFrom.Position()) < lockDistance ? disease : nullptr;
}

void ReachingTool::LockOnto(DiseaseHandler& disease) {
    lockedDisease_ = &disease;
    disease.Lock();
}

void ReachingTool::PlaySound() const {
    if (soundComponent_) soundComponent_->Play();
}

void ReachingTool::StopSound() const {
    if (soundComponent_) soundComponent_->Stop();
}

void ReachingTool::EasePitch(float pitch, float share) const {
    if (soundComponent_) soundComponent_->LerpPitch(pitch, share);
}

void ReachingTool::RemoveSound() {
    // The member is cleared first, so no later call can reach the sound that is destroyed below.
    const auto sound = std::exchange(soundComponent_, nullptr);
    if (!sound) return;
    sound->StopImmediate();
    sound->Destroy();
}

}  // namespace Sanavel
