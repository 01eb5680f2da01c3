/*
 * Gives lock-and-pull tools their shared release after a pop, along with a delayed haptic and a
 * camera punch.
 */
#include "game/content/tools/lock_and_pull_tool.h"

#include "engine/async/waits.h"
#include "game/core/camera/camera_service.h"
#include "game/core/utils/haptics.h"

namespace Sanavel {
namespace {

constexpr Seconds kSpeedRecovery = 0.5s;

}  // namespace

void LockAndPullTool::ReleaseLock() {
    OnUnInteracted();
    LerpSpeedValue(speedValue_, kSpeedRecovery);
    // Restarts the wait before the next lock, so the tool does not seize another ailment at once.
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

}  // namespace Sanavel
