// The default for meshes.
#include "toy_lighting.glsl"

#ifdef VERTEX
void main() { ToyVertex(aPosition, aNormal); }
#else
void main() { fragColor = ToyFragment(ToyAlbedo()); }
#endif
