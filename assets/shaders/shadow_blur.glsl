#include "fullscreen.glsl"

uniform sampler2D _MainTex;

#ifdef FRAGMENT
void main() {
    fragColor = vec4(0.0);
    for (int i = 0; i < 9; ++i) {
        fragColor += texture(_MainTex, vUv + vec2(i % 3 - 1, i / 3 - 1) * 1.5 * _PixelSize) / 9.0;
    }
}
#endif
