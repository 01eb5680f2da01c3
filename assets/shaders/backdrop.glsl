// A round gradient with a lattice of faint crosses.
#include "fullscreen.glsl"

uniform vec4 _CenterColor;
uniform vec4 _EdgeColor;
uniform float _Crosses;

#ifdef FRAGMENT
void main() {
    vec2 p = (vUv - 0.5) * vec2(_PixelSize.y / _PixelSize.x, 1.0) * 1.78;
    vec3 color = mix(_CenterColor.rgb, _EdgeColor.rgb, smoothstep(0.1, 1.0, length(p)));
    vec2 cell = abs(fract(mat2(0.92, 0.38, -0.38, 0.92) * p * 5.5) - 0.5);
    vec2 outside = max(vec2(max(cell.x, cell.y) - 0.15, min(cell.x, cell.y) - 0.01), 0.0);
    fragColor = vec4(color + _Crosses * clamp((0.0042 - dot(outside, outside)) * 580.0, 0.0, 1.0), 1.0);
}
#endif
