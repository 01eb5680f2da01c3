// Smooths edges by averaging along them.
#include "fullscreen.glsl"

uniform sampler2D _MainTex;

#ifdef FRAGMENT
float Luma(vec2 corner) {
    vec4 texel = texture(_MainTex, vUv + corner * _PixelSize);
    return 0.4 * texel.r + 0.6 * texel.g + texel.a;
}

void main() {
    float sw = Luma(vec2(-0.5, -0.5)), se = Luma(vec2(0.5, -0.5));
    float nw = Luma(vec2(-0.5, 0.5)), ne = Luma(vec2(0.5, 0.5));
    vec2 along = vec2(nw + ne - sw - se, sw + nw - se - ne);
    along = clamp(along / (min(abs(along.x), abs(along.y)) + 0.04), -3.0, 3.0) * _PixelSize * 0.3;
    fragColor = 0.5 * (texture(_MainTex, vUv + along) + texture(_MainTex, vUv - along));
}
#endif
