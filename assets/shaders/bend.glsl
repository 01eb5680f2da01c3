// The game's look on a world that curves down and away from one point, which a Bender keeps up to date.
#include "toy_lighting.glsl"

#ifdef VERTEX
uniform vec4 _BendPosition;
uniform float _BendAmount;  // The drop at a distance of 1 along the ground; it grows with the square.

void main() {
    vec2 away = (_Model * vec4(aPosition, 1.0)).xz - _BendPosition.xz;
    mat3 toWorld = mat3(_Model), toLocal = inverse(toWorld);
    vec3 normal = aNormal * toLocal;
    normal.xz += 2.0 * _BendAmount * away * normal.y;
    ToyVertex(aPosition - toLocal[1] * _BendAmount * dot(away, away), normal * toWorld);
}
#else
void main() { fragColor = ToyFragment(ToyAlbedo()); }
#endif
