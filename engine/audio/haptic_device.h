#pragma once

#include <optional>
#include <vector>

#include "engine/base/time.h"

namespace Engine {

enum class HapticPreset {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
};

struct HapticPulse {
    std::optional<HapticPreset> preset;  ///< None for an emphasis.
    float amplitude = 0.0f;              ///< From 0 to 1.
    Seconds duration{};
};

/// The vibration motor of the current runtime.
class HapticDevice {
public:
    /// Looks for a device that can rumble. Without this call, or without such a device, nothing is felt.
    static void UseMotor();

    static bool IsEnabled();
    /// While disabled nothing plays and nothing is recorded.
    static void SetEnabled(bool enabled);

    static void Play(HapticPreset preset);
    /// One short tap. Both values go from 0 to 1; a higher frequency feels sharper.
    static void PlayEmphasis(float amplitude, float frequency);
    static void Stop();

    /// From now on `Recorded` keeps every pulse that is played.
    static void StartRecording();
    static const std::vector<HapticPulse>& Recorded();
};

}  // namespace Engine
