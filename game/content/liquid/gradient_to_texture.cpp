/*
 * Samples a gradient of colour keys at evenly spaced times, and stores the result as a row of
 * pixels in a texture.
 */
#include "game/content/liquid/gradient_to_texture.h"

#include "engine/render/texture.h"

namespace Sanavel {

void GradientKey::Describe(Fields<GradientKey>& f) {
    f.Required("time", &GradientKey::time);
    f.Required("color", &GradientKey::color);
}

void GradientToTexture::Describe(Fields<GradientToTexture>& f) {
    f.Optional("pixels", &GradientToTexture::pixels);
    f.Optional("gradient", &GradientToTexture::gradient);
    f.Check(f.Self().pixels > 0, "pixels", "must be at least 1");
    // Evaluate finds its keys by binary search, which needs them sorted. Keys with equal times are
    // allowed.
    f.Check(std::ranges::is_sorted(f.Self().gradient, {}, &GradientKey::time), "gradient", "must be in order of time");
}

Color GradientToTexture::Evaluate(float time) const {
    if (gradient.empty()) return {};
    // This is the first key strictly later than the time, so the two keys around it never share a
    // time and the blend never divides by zero. Between keys at 0.2 and 0.6, a time of 0.3 lies a
    // quarter of the way.
    const auto next = std::ranges::upper_bound(gradient, time, {}, &GradientKey::time);
    if (next == gradient.begin()) return next->color;
    const GradientKey& last = *std::prev(next);
    if (next == gradient.end()) return last.color;
    return Lerp(last.color, next->color, InverseLerp(last.time, next->time, time));
}

std::shared_ptr<Texture> GradientToTexture::GenerateTexture() {
    Bitmap row(pixels, 1);
    for (int x = 0; x < pixels; ++x) {
        // The first pixel is time 0 and the last is time 1: of 32 pixels, number 31 gets 1.
        row.At(x, 0) = Color32::From(Evaluate(InverseLerp(0, static_cast<float>(pixels - 1), static_cast<float>(x))));
    }
    texture = std::make_shared<Texture>(std::move(row));
    return texture;
}

}  // namespace Sanavel
