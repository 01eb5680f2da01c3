// Draw lists: the texture times the vertex colour.
#include "common.glsl"

uniform sampler2D _MainTex;
VARYING vec2 vUv;
VARYING vec4 vColor;

#ifdef VERTEX
void main() {
    vUv = TransformUv(aUv);
    vColor = Premultiply(aColor * _BaseColor);
    gl_Position = _Projection * (_ModelView * vec4(aPosition, 1.0));
}
#else
void main() { fragColor = texture(_MainTex, vUv) * vColor; }
#endif
