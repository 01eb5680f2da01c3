#include "engine/tween/animation_curve.h"

#include <algorithm>

#include "engine/assets/read_value.h"

namespace Engine {
namespace {

constexpr int kStretchesPerEase = 64;
constexpr int kBisections = 20;

float Bezier(float a, float b, float c, float d, float t) {
    const float s = 1.0f - t;
    return s * s * s * a + 3.0f * s * t * (s * b + t * c) + t * t * t * d;
}

/// The Bézier parameter at which a stretch has covered `fraction` of its time.
float ParameterAt(float fraction, float outWeight, float inWeight) {
    if (outWeight == CurveKey::kEvenWeight && inWeight == CurveKey::kEvenWeight) return fraction;
    float low = 0.0f, high = 1.0f;
    for (int i = 0; i < kBisections; ++i) {
        const float middle = (low + high) / 2.0f;
        (Bezier(0.0f, outWeight, 1.0f - inWeight, 1.0f, middle) < fraction ? low : high) = middle;
    }
    return (low + high) / 2.0f;
}

float Slope(const CurveKey& from, const CurveKey& to) {
    return to.time > from.time ? (to.value - from.value) / (to.time - from.time) : 0.0f;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
    std::ranges::stable_sort(keys_, {}, &CurveKey::time);
}

AnimationCurve AnimationCurve::Constant(float value) {
    return AnimationCurve(std::vector{CurveKey{0.0f, value}});
}

AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime, float endValue) {
    return Smooth({{startTime, startValue}, {endTime, endValue}});
}

AnimationCurve AnimationCurve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return AnimationCurve({{startTime, startValue}, {endTime, endValue}});
}

AnimationCurve AnimationCurve::FromEase(Ease ease) {
    std::vector<CurveKey> keys;
    for (int i = 0; i <= kStretchesPerEase; ++i) {
        const float time = static_cast<float>(i) / kStretchesPerEase;
        keys.push_back({time, EvaluateEase(ease, time)});
    }
    return Smooth(std::move(keys));
}

AnimationCurve AnimationCurve::Smooth(std::vector<CurveKey> keys) {
    AnimationCurve curve(std::move(keys));
    auto& sorted = curve.keys_;
    for (std::size_t i = 0; i < sorted.size() && sorted.size() > 1; ++i) {
        const std::size_t first = i > 0 ? i - 1 : 0;
        const std::size_t second = std::min(i, sorted.size() - 2);
        const float before = Slope(sorted[first], sorted[first + 1]);
        const float after = Slope(sorted[second], sorted[second + 1]);
        // The harmonic mean keeps a run of rising or falling keys monotonic.
        sorted[i].inTangent = sorted[i].outTangent =
            before * after > 0.0f ? 2.0f * before * after / (before + after) : 0.0f;
    }
    return curve;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    const auto next = std::ranges::upper_bound(keys_, time, {}, &CurveKey::time);
    if (next == keys_.begin()) return keys_.front().value;
    if (next == keys_.end()) return keys_.back().value;

    const CurveKey& from = *(next - 1);
    const CurveKey& to = *next;
    const float span = to.time - from.time;
    return Bezier(from.value, from.value + from.outTangent * from.outWeight * span,
                  to.value - to.inTangent * to.inWeight * span, to.value,
                  ParameterAt((time - from.time) / span, from.outWeight, to.inWeight));
}

void ReadValue(const Source& source, AnimationCurve& value) {
    if (!source.IsArray()) {
        value = source.IsNumber() ? AnimationCurve::Constant(Read<float>(source))
                                  : AnimationCurve::FromEase(Read<Ease>(source));
        return;
    }
    std::vector<std::vector<float>> rows;
    std::vector<CurveKey> keys;
    for (const Source& item : source.Items()) {
        const auto& row = rows.emplace_back(Read<std::vector<float>>(item));
        if (row.size() < 2 || row.size() > 4) item.Fail("a key is a time, a value and up to two tangents");
        if (!keys.empty() && row[0] < keys.back().time) item.Fail("the keys must be in order of time");
        keys.push_back({row[0], row[1]});
    }
    keys = AnimationCurve::Smooth(std::move(keys)).Keys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (rows[i].size() == 2) continue;
        keys[i].inTangent = rows[i][2];
        keys[i].outTangent = rows[i].back();
    }
    value = AnimationCurve(std::move(keys));
}

}  // namespace Engine
