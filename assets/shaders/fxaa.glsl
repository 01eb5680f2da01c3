// Smooths edges by averaging along them.
#include "fullscreen.glsl"

uniform sampler2D _MainTex;

#ifdef FRAGMENT
vec4 Corner(float x, float y) { return texture(_MainTex, vUv + vec2(x, y) * _PixelSize); }

void main() {
    vec4 rising = Corner(0.5, 0.5) - Corner(-0.5, -0.5);
    vec4 falling = Corner(0.5, -0.5) - Corner(-0.5, 0.5);
    // Many of the game's edges are of hue alone, so each channel has its say in the gradient.
    vec4 dx = rising + falling, dy = rising - falling;
    vec2 gradient = sqrt(vec2(dot(dx, dx), dot(dy, dy)));
    vec2 along = vec2(dot(dx, dy) < 0.0 ? gradient.y : -gradient.y, gradient.x);
    along = clamp(along / (min(gradient.x, gradient.y) + 0.03), -4.0, 4.0) * _PixelSize * 0.35;
    fragColor = 0.5 * (texture(_MainTex, vUv + along) + texture(_MainTex, vUv - along));
}
#endif
