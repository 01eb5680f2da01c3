// The game's look with a pool of light that falls straight down from "_TargetPosition" while "_IsActive" is 1.
// "_BaseColor" is the colour of that light, and does not tint the mesh. The pool lands on what lies just below the
// light, a tooth's crown under a lamp held over the teeth, and not on the gum and the teeth further down: lit all
// the way down, it would be seen from a slant as a beam that points wherever "down" happens to lie on the screen.
#include "toy_lighting.glsl"

uniform float _IsActive;
uniform vec4 _TargetPosition;
uniform float _Radius;

// In radii below the light: where the pool begins to fade, and where it has gone.
const float kReachDown = 2.5;
const float kFadedDown = 4.0;

VARYING vec3 vFromLight;  // In radii of the pool.

#ifdef VERTEX
void main() {
    ToyVertex(aPosition, aNormal);
    vAlbedo = vec4(aColor.rgb * _Multiply, 1.0);
    vFromLight = ((_Model * vec4(aPosition, 1.0)).xyz - _TargetPosition.xyz) / _Radius;
}
#else
void main() {
    fragColor = ToyFragment(ToyAlbedo());
    float reach = length(vFromLight.xz);
    float pool = (1.0 - smoothstep(0.85, 1.0, reach)) * (1.0 - smoothstep(0.0, 0.5, vFromLight.y)) *
                 (1.0 - smoothstep(kReachDown, kFadedDown, -vFromLight.y)) * _IsActive;
    vec3 light = mix(vec3(1.0), _BaseColor.rgb, 0.45 + 0.55 * min(reach, 1.0));
    fragColor.rgb = mix(fragColor.rgb, light, 0.8 * pool);
}
#endif
