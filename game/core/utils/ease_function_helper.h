/*
 * Turns progress into eased progress and uses it to blend floats, vectors and angles. Each named
 * curve is an empty constant whose type carries its equation, so a call evaluates that equation
 * and, in the longer forms, feeds the result to a lerp. Nothing here holds state, so calls can
 * come in any order.
 */
#pragma once

#include "engine/base/math.h"
#include "engine/tween/ease.h"
#include "game/prelude.h"

namespace Sanavel {

/// An easing equation, callable in its unit form and from a start to an end.
template <float (*unit)(float)>
struct EaseFunction {
    float operator()(float value) const { return unit(value); }
    // The lerp is unclamped so that a curve that leaves 0 to 1 can carry the result past its ends:
    // from 10 to 20, a share of 1.1 gives 21.
    float operator()(float start, float end, float value) const { return LerpUnclamped(start, end, unit(value)); }
    Vec3 operator()(Vec3 start, Vec3 end, float value) const { return LerpUnclamped(start, end, unit(value)); }
};

/// The standard easing equations: `EaseFunctionHelper::EaseInSine(t)`, or `EaseInSine(start, end, t)`. Only `Linear`
/// and `Spring` clamp the value.
class EaseFunctionHelper {
    template <Ease ease>
    static float Equation(float value) {
        return EvaluateEaseUnclamped(ease, value);
    }
    static float SpringEquation(float value) {
        // Above 1 the base of the power below would be negative, which with the exponent 2.2 gives
        // NaN.
        const float v = Clamp01(value);
        return (std::sin(v * kPi * (0.2f + 2.5f * v * v * v)) * std::pow(1 - v, 2.2f) + v) * (1 + 1.2f * (1 - v));
    }
    template <Ease ease>
    using Standard = EaseFunction<Equation<ease>>;

public:
    static constexpr EaseFunction<Clamp01> Linear{};
    static constexpr EaseFunction<SpringEquation> Spring{};
    static constexpr Standard<Ease::InQuad> EaseInQuad{};
    static constexpr Standard<Ease::OutQuad> EaseOutQuad{};
    static constexpr Standard<Ease::InOutQuad> EaseInOutQuad{};
    static constexpr Standard<Ease::InCubic> EaseInCubic{};
    static constexpr Standard<Ease::OutCubic> EaseOutCubic{};
    static constexpr Standard<Ease::InOutCubic> EaseInOutCubic{};
    static constexpr Standard<Ease::InQuart> EaseInQuart{};
    static constexpr Standard<Ease::OutQuart> EaseOutQuart{};
    static constexpr Standard<Ease::InOutQuart> EaseInOutQuart{};
    static constexpr Standard<Ease::InQuint> EaseInQuint{};
    static constexpr Standard<Ease::OutQuint> EaseOutQuint{};
    static constexpr Standard<Ease::InOutQuint> EaseInOutQuint{};
    static constexpr Standard<Ease::InSine> EaseInSine{};
    static constexpr Standard<Ease::OutSine> EaseOutSine{};
    static constexpr Standard<Ease::InOutSine> EaseInOutSine{};
    static constexpr Standard<Ease::InExpo> EaseInExpo{};
    static constexpr Standard<Ease::OutExpo> EaseOutExpo{};
    static constexpr Standard<Ease::InOutExpo> EaseInOutExpo{};
    static constexpr Standard<Ease::InCirc> EaseInCirc{};
    static constexpr Standard<Ease::OutCirc> EaseOutCirc{};
    static constexpr Standard<Ease::InOutCirc> EaseInOutCirc{};
    static constexpr Standard<Ease::InBounce> EaseInBounce{};
    static constexpr Standard<Ease::OutBounce> EaseOutBounce{};
    static constexpr Standard<Ease::InOutBounce> EaseInOutBounce{};
    static constexpr Standard<Ease::InBack> EaseInBack{};
    static constexpr Standard<Ease::OutBack> EaseOutBack{};
    static constexpr Standard<Ease::InOutBack> EaseInOutBack{};
    static constexpr Standard<Ease::InElastic> EaseInElastic{};
    static constexpr Standard<Ease::OutElastic> EaseOutElastic{};
    static constexpr Standard<Ease::InOutElastic> EaseInOutElastic{};

    static float Slerp(float value) { return value; }
    /// Blends angles in degrees the shorter way round.
    static float Slerp(float start, float end, float value) {
        // From 350 to 10 the change is -340, which becomes 20, so halfway gives 360: the result is
        // not wrapped into one turn. A change of exactly 180 keeps its direction.
        const float change = end - start;
        return start + (std::abs(change) > 180 ? change - Sign(change) * 360 : change) * value;
    }

    /// A swing that dies away, 0 at both ends.
    static float Punch(float amplitude, float value) {
        constexpr float kPeriod = 0.3f;
        // The sine is not 0 at 1, since 1 is no multiple of half the period, so the end needs this
        // test. At 0.075, a quarter period, an amplitude of 10 gives about 5.9.
        if (value == 0 || value == 1) return 0;
        return amplitude * std::exp2(-10 * value) * std::sin(value * 2 * kPi / kPeriod);
    }
};

}  // namespace Sanavel
