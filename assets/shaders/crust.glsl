// A layer on the skin that is painted away. "_AlphaTexture" gives both its colour and its outline, and the outline is
// shaded as if the layer were thick.
#include "toy_lighting.glsl"

#ifdef VERTEX
void main() { ToyVertex(aPosition, aNormal); }
#else
uniform vec2 _Edge;       // The mask's alpha at which the layer begins, and at which it is whole.
uniform vec2 _Thickness;  // How far its shadow falls, in UV.

void main() {
    vec4 albedo = vAlbedo;
#ifdef HAS_AlphaTexture
    vec4 texel = texture(_AlphaTexture, vUv);
    float cover = smoothstep(_Edge.x, _Edge.y, texel.a);
    float coverTowardsLight = smoothstep(_Edge.x, _Edge.y, texture(_AlphaTexture, vUv - _Thickness).a);
    float shadow = 0.3 * coverTowardsLight * (1.0 - cover);
    vec3 color = mix(vec3(1.0), ToLinear(texel.rgb / max(texel.a, 0.004)), 0.45 + 0.55 * max(coverTowardsLight, 1.0 - cover));
    float alpha = cover + shadow;
    albedo *= vec4(mix(vec3(0.16, 0.05, 0.05), color, cover / max(alpha, 0.004)), alpha);
#endif
    fragColor = ToyFragment(albedo);
}
#endif
