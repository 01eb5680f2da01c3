// The back faces of a mesh, pushed out on the screen.
#include "common.glsl"

uniform float _Width;  // As a share of the screen's height.

#ifdef VERTEX
void main() {
    // Sliding back along the line of sight keeps the hull out of the model's own creases.
    vec4 inView = _ModelView * vec4(aPosition, 1.0);
    gl_Position = _Projection * vec4(inView.xyz * 1.008, 1.0);
    vec2 outward = Direction(vec3((mat3(_NormalToView) * aNormal).xy, 0.0)).xy;
    gl_Position.xy += outward * vec2(_PixelSize.x / _PixelSize.y, 1.0) * 2.0 * _Width * gl_Position.w;
}
#else
void main() { fragColor = Premultiply(_BaseColor); }
#endif
