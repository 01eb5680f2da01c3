#include "game/content/tools/lock_and_pull_tool.h"

#include "engine/async/waits.h"
#include "game/core/audio/sound_component.h"
#include "game/core/camera/camera_service.h"
#include "game/core/utils/haptics.h"

namespace Sanavel {
namespace {

constexpr Seconds kSpeedRecovery = 0.5s;

}  // namespace

void LockAndPullTool::Describe(Fields<LockAndPullTool>& f) {
    f.Base<ToolHandlerBase>();
    f.Optional("soundComponent", &LockAndPullTool::soundComponent_);
}

DiseaseHandler* LockAndPullTool::FindLockable(const Node& searchFrom, const Node& measureFrom,
                                              float lockDistance) const {
    DiseaseHandler* disease = diseaseService_->GetClosestDisease(diseaseData_, searchFrom.Position());
    if (!disease || !CanLock()) return nullptr;
    return glm::distance(disease->GetNode().Position(), measureFrom.Position()) < lockDistance ? disease : nullptr;
}

void LockAndPullTool::LockOnto(DiseaseHandler& disease) {
    lockedDisease_ = &disease;
    disease.Lock();
}

void LockAndPullTool::ReleaseLock() {
    OnUnInteracted();
    LerpSpeedValue(speedValue_, kSpeedRecovery);
    showTime_ = Time::Now();
    lockedDisease_ = nullptr;
}

Task<> LockAndPullTool::PopHapticAfterDelay(float milliseconds, float frequency) {
    co_await Delay(Seconds(milliseconds / 1000));
    Haptics::ContinuousChangeableHaptic(frequency, 1, true);
}

void LockAndPullTool::PunchCamera(Seconds duration, float amplitude, float frequency) const {
    cameraService_->Punch(duration, nullptr, nullptr, amplitude, frequency);
}

void LockAndPullTool::PlaySound() const {
    if (soundComponent_) soundComponent_->Play();
}

}  // namespace Sanavel
