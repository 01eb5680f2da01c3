#include "engine/tween/ease.h"

#include <array>
#include <cmath>

#include "engine/base/math.h"

namespace Engine {
namespace {

constexpr float kOvershoot = 1.70158f;
constexpr float kInOutOvershoot = kOvershoot * 1.525f;
constexpr float kElasticPeriod = 0.3f;

float Back(float t, float overshoot) {
    return t * t * ((overshoot + 1.0f) * t - overshoot);
}

float Elastic(float t) {
    return std::exp2(10.0f * (t - 1.0f)) * std::cos((t - 1.0f) * 2.0f * kPi / kElasticPeriod);
}

float OutBounce(float t) {
    const auto arc = [t](float top, float height) {
        const float x = t - top / 2.75f;
        return 7.5625f * x * x + height;
    };
    if (t < 1.0f / 2.75f) return arc(0.0f, 0.0f);
    if (t < 2.0f / 2.75f) return arc(1.5f, 0.75f);
    if (t < 2.5f / 2.75f) return arc(2.25f, 0.9375f);
    return arc(2.625f, 0.984375f);
}

/// The "in" form of each family, in the order of `Ease`. The other two forms are its mirror images.
constexpr std::array<float (*)(float), 10> kFamilies{
    [](float t) { return 1.0f - std::cos(t * kPi / 2.0f); },
    [](float t) { return t * t; },
    [](float t) { return t * t * t; },
    [](float t) { return t * t * t * t; },
    [](float t) { return t * t * t * t * t; },
    [](float t) { return std::exp2(10.0f * (t - 1.0f)); },
    [](float t) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t)); },
    Elastic,
    [](float t) { return Back(t, kOvershoot); },
    [](float t) { return 1.0f - OutBounce(1.0f - t); },
};

}  // namespace

float EvaluateEase(Ease ease, float t) {
    return EvaluateEaseUnclamped(ease, Clamp01(t));
}

float EvaluateEaseUnclamped(Ease ease, float t) {
    if (ease == Ease::Linear || t == 0.0f || t == 1.0f) return t;

    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    auto* in = kFamilies.at(index / 3);
    if (ease == Ease::InOutBack) in = [](float x) { return Back(x, kInOutOvershoot); };
    switch (index % 3) {
        case 0:
            return in(t);
        case 1:
            return 1.0f - in(1.0f - t);
        default:
            return t < 0.5f ? in(2.0f * t) / 2.0f : 1.0f - in(2.0f - 2.0f * t) / 2.0f;
    }
}

}  // namespace Engine
