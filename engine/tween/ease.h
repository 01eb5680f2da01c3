#pragma once

namespace Engine {

// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

/// Exactly 0 up to t = 0 and exactly 1 from t = 1 on. The back and elastic eases overshoot in between.
float EvaluateEase(Ease ease, float t);
/// The same equation, carried on beyond both ends.
float EvaluateEaseUnclamped(Ease ease, float t);

}  // namespace Engine
