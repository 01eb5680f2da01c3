#include "game/core/utils/haptics.h"

#include "engine/base/math.h"

namespace Sanavel {
namespace {

constexpr float kEmphasisFrequency = 1;

/// Advances the timer by one frame, and starts it again when it is due.
bool IsDue(float& timer, float interval, bool isForced) {
    timer = std::min(timer + Time::Delta(), interval);
    if (!isForced && !Approximately(timer, interval)) return false;
    timer = 0;
    return true;
}

}  // namespace

void Haptics::ContinuousHaptic(float frequency, HapticPreset presetType) {
    if (IsDue(hapticTime_, frequency, false)) PlayHaptic(presetType);
}

void Haptics::ContinuousChangeableHaptic(float frequency, float amplitude, bool isForced) {
    if (IsDue(changeableHapticTime_, frequency, isForced)) HapticDevice::PlayEmphasis(amplitude, kEmphasisFrequency);
}

}  // namespace Sanavel
