#pragma once

#include <vector>

#include "engine/tween/ease.h"

namespace Engine {

class Source;

struct CurveKey {
    static constexpr float kEvenWeight = 1.0f / 3.0f;

    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;  ///< Slopes, in value per unit of time.
    float outTangent = 0.0f;
    float inWeight = kEvenWeight;  ///< How far into the neighbouring stretch the tangent reaches, from 0 to 1.
    float outWeight = kEvenWeight;
};

/// A function given by keys and cubic stretches between them. It is level beyond its ends, and 0 without keys.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<CurveKey> keys);

    static AnimationCurve Constant(float value);
    static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue);
    static AnimationCurve EaseInOut(float startTime, float startValue, float endTime, float endValue);
    /// From (0, 0) to (1, 1).
    static AnimationCurve FromEase(Ease ease);
    /// Through the keys' points without overshooting any of them; their own tangents are ignored.
    static AnimationCurve Smooth(std::vector<CurveKey> keys);

    float Evaluate(float time) const;
    /// By time.
    const std::vector<CurveKey>& Keys() const { return keys_; }

private:
    std::vector<CurveKey> keys_;
};

/// A number, the name of an ease, or a list of keys: [time, value] for a smooth curve through the points,
/// [time, value, tangent] or [time, value, inTangent, outTangent].
void ReadValue(const Source& source, AnimationCurve& value);

}  // namespace Engine
