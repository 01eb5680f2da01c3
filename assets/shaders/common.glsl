// What the renderer gives every shader. Fragment stages write sRGB with premultiplied alpha.
#ifdef VERTEX
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;    // Linear in a mesh, sRGB in a draw list.
layout(location = 3) in vec4 aSurface;  // Occlusion, key light, gloss, skin.
layout(location = 4) in float aMetal;
layout(location = 5) in vec2 aUv;
#else
out vec4 fragColor;
#endif

uniform mat4 _Model;
uniform mat4 _View;
uniform mat4 _ModelView;
uniform mat4 _NormalToView;
uniform mat4 _Projection;
uniform vec2 _PixelSize;  // 1 / the target's size.
uniform float _Time;

uniform vec4 _BaseColor;
uniform float _Alpha_Mul;
uniform vec4 _UvTransform;  // Scale in xy, offset in zw.

vec2 TransformUv(vec2 uv) { return uv * _UvTransform.xy + _UvTransform.zw; }

vec4 Premultiply(vec4 color) { return vec4(color.rgb * color.a, color.a); }

// Close fits of the sRGB curve: pow() is dear on a software rasteriser.
vec3 ToLinear(vec3 c) { return c * c * (0.74 + 0.26 * c); }

vec3 ToSrgb(vec3 c) {
    vec3 root = sqrt(c);
    return root * (1.138 - 0.138 * root);
}

// Zero stays zero.
vec3 Direction(vec3 v) { return v * inversesqrt(max(dot(v, v), 1e-30)); }
