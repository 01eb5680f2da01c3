// A liquid that fills a closed mesh up to a level that stays horizontal. Give the material "cull": "None": what is seen
// of the mesh's inside stands for the surface. LiquidHandler and Wobble set the properties that move.
#include "toy_lighting.glsl"

uniform float _Fill;          // The level at rest, above the model's origin.
uniform float _Depth;         // How far below the surface the colour is at its deepest.
uniform float _UpDown;        // Added to the level.
uniform vec4 _UpDir;          // The container's up axis. The surface leans a little towards it.
uniform vec4 _MoveDirection;  // The liquid piles up against this direction.
uniform float _WobbleX;       // Slopes of the surface.
uniform float _WobbleZ;
uniform vec4 _FoamColor;
uniform sampler2D _GradientTexture;  // From the surface down; replaces the mesh's colour.

VARYING float vDepth;  // Negative above the surface.

#ifdef VERTEX

const float kCling = 0.15;

void main() {
    ToyVertex(aPosition, aNormal);
    vec3 offset = mat3(_Model) * aPosition;
    vec3 surfaceNormal = vec3(_WobbleX, 1.0, _WobbleZ) + _MoveDirection.xyz + kCling * _UpDir.xyz;
    vDepth = (_Fill + _UpDown - dot(offset, Direction(surfaceNormal))) / max(_Depth, 1e-4);
}

#else

const float kFoamDepth = 0.09;

void main() {
    if (vDepth < 0.0) discard;
    vec4 albedo = ToyAlbedo();
#ifdef HAS_GradientTexture
    albedo.rgb = ToLinear(texture(_GradientTexture, vec2(vDepth, 0.5)).rgb);
#else
    albedo.rgb *= mix(1.15, 0.6, min(vDepth, 1.0));
#endif
    albedo.rgb = mix(albedo.rgb, ToLinear(_FoamColor.rgb), step(vDepth, kFoamDepth));
    fragColor = gl_FrontFacing ? ToyFragment(albedo) : vec4(mix(ToSrgb(albedo.rgb), _FoamColor.rgb, 0.5), 1.0);
}

#endif
