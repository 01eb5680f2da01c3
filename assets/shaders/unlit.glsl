// A mesh in its own colours, with no light.
#include "common.glsl"

uniform sampler2D _MainTex;
VARYING vec2 vUv;
VARYING vec4 vColor;

#ifdef VERTEX
void main() {
    vUv = TransformUv(aUv);
    vColor = Premultiply(vec4(ToSrgb(aColor.rgb), aColor.a * _Alpha_Mul) * _BaseColor);
    gl_Position = _Projection * (_ModelView * vec4(aPosition, 1.0));
}
#else
void main() {
    fragColor = vColor;
#ifdef HAS_MainTex
    fragColor *= texture(_MainTex, vUv);
#endif
}
#endif
