// The vertex stage of a quad that is given in clip space. It lies on the far plane.
#include "common.glsl"

VARYING vec2 vUv;

#ifdef VERTEX
void main() {
    vUv = aPosition.xy * 0.5 + 0.5;
    gl_Position = vec4(aPosition.xy, 1.0, 1.0);
}
#endif
