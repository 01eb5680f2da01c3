// Draw lists without a texture.
#include "common.glsl"

VARYING vec4 vColor;

#ifdef VERTEX
void main() {
    vColor = Premultiply(aColor);
    gl_Position = _Projection * (_ModelView * vec4(aPosition, 1.0));
}
#else
void main() { fragColor = vColor; }
#endif
