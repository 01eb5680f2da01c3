// Cover in red, depth from the light in green.
#include "common.glsl"

VARYING float vDepth;

#ifdef VERTEX
void main() {
    gl_Position = _Projection * (_ModelView * vec4(aPosition, 1.0));
    vDepth = gl_Position.z * 0.5 + 0.5;
}
#else
void main() { fragColor = vec4(1.0, vDepth, 0.0, 1.0); }
#endif
