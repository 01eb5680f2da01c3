#pragma once

#include "engine/audio/haptic_device.h"
#include "game/prelude.h"

namespace Sanavel {

/// Haptic feedback. Nothing is felt while `DataService`'s switch is off.
class Haptics {
public:
    static void PlayHaptic(HapticPreset presetType) { HapticDevice::Play(presetType); }
    static void PlaySoftHaptic() { PlayHaptic(HapticPreset::SoftImpact); }
    static void PlayLightHaptic() { PlayHaptic(HapticPreset::LightImpact); }
    static void PlayMediumHaptic() { PlayHaptic(HapticPreset::MediumImpact); }
    static void PlayHeavyHaptic() { PlayHaptic(HapticPreset::HeavyImpact); }
    static void PlayRigidHaptic() { PlayHaptic(HapticPreset::RigidImpact); }
    static void PlaySuccessHaptic() { PlayHaptic(HapticPreset::Success); }
    static void PlayWarningHaptic() { PlayHaptic(HapticPreset::Warning); }
    static void PlayFailureHaptic() { PlayHaptic(HapticPreset::Failure); }

    /// Call these in every frame of a gesture; each plays once in `frequency` seconds. All callers share its timer.
    static void ContinuousHaptic(float frequency, HapticPreset presetType = HapticPreset::LightImpact);
    /// `amplitude` goes from 0 to 1. `isForced` plays at once and starts the interval again.
    static void ContinuousChangeableHaptic(float frequency, float amplitude, bool isForced = false);

private:
    static inline float hapticTime_ = 0;
    static inline float changeableHapticTime_ = 0;
};

}  // namespace Sanavel
