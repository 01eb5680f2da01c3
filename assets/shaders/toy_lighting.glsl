// The game's look, for any shader that wants it: call ToyVertex in the vertex stage and ToyFragment in the other.
// Light is worked out in view space, so the key comes from the upper left whichever way the camera looks.
#include "common.glsl"

uniform float _Multiply;    // Scales the colour.
uniform float _Brightness;  // A glow on top of the lit colour: 0 is none, 1 is a strong flash.
uniform vec4 _SkinTone;
uniform float _Gloss;
uniform float _Metal;
uniform sampler2D _MainTex;
uniform sampler2D _AlphaTexture;
uniform sampler2D _ShadowMap;
uniform mat4 _ViewToShadow;

VARYING vec4 vNormal;   // Metal in w.
VARYING vec4 vAlbedo;
VARYING vec4 vSurface;  // Occlusion, key light, gloss, skin.
VARYING vec2 vToEye;    // z is close to -1 through the long lenses that the game uses.
#if defined(HAS_MainTex) || defined(HAS_AlphaTexture)
VARYING vec2 vUv;
#endif
#ifdef HAS_ShadowMap
VARYING vec3 vShadow;
#endif

#ifdef VERTEX

const vec3 kBakedSkin = vec3(1.0, 0.780, 0.635);

// Takes the vertex in the mesh's own space.
void ToyVertex(vec3 position, vec3 normal) {
    vec4 inView = _ModelView * vec4(position, 1.0);
    gl_Position = _Projection * inView;
    bool orthographic = _Projection[3][3] == 1.0;
    vToEye = orthographic ? vec2(0.0) : -Direction(inView.xyz).xy;
    vNormal = vec4(Direction(mat3(_NormalToView) * normal), aMetal);
    vSurface = aSurface;
    vAlbedo = aColor * vec4(ToLinear(_BaseColor.rgb) * _Multiply, _BaseColor.a * _Alpha_Mul);
#ifdef HAS_SkinTone
    vAlbedo.rgb *= mix(vec3(1.0), ToLinear(_SkinTone.rgb) / ToLinear(kBakedSkin), aSurface.w);
#endif
#ifdef HAS_Gloss
    vSurface.z = _Gloss;
#endif
#ifdef HAS_Metal
    vNormal.w = _Metal;
#endif
#if defined(HAS_MainTex) || defined(HAS_AlphaTexture)
    vUv = aUv;
#endif
#ifdef HAS_ShadowMap
    vShadow = (_ViewToShadow * inView).xyz * 0.5 + 0.5;
#endif
}

#else

const vec3 kToKey = vec3(-0.424, 0.566, -0.707);
const float kWrap = 0.35;

float Ease(float x) { return x * x * (3.0 - 2.0 * x); }

// Linear, with straight alpha.
vec4 ToyAlbedo() {
    vec4 albedo = vAlbedo;
#ifdef HAS_MainTex
    vec4 texel = texture(_MainTex, TransformUv(vUv));
    albedo *= vec4(ToLinear(texel.rgb / max(texel.a, 0.004)), texel.a);
#endif
#ifdef HAS_AlphaTexture
    albedo.a *= texture(_AlphaTexture, vUv).a;
#endif
    return albedo;
}

// How deep in the tool's shadow this is, from 0 to 1.
float CastShadow() {
#ifdef HAS_ShadowMap
    // Red is the blurred cover and green the cover times its depth, so what lies before the caster stays lit.
    vec2 caster = texture(_ShadowMap, vShadow.xy).rg;
    return clamp((caster.r * vShadow.z - caster.g) * 40.0, 0.0, caster.r);
#else
    return 0.0;
#endif
}

vec4 ToyFragment(vec4 albedo) {
    vec3 a = albedo.rgb;
    vec3 n = Direction(vNormal.xyz);
    vec3 v = vec3(vToEye, 0.5 * dot(vToEye, vToEye) - 1.0);
    float shadow = CastShadow();
    float open = vSurface.x * (1.0 - 0.3 * shadow), key = vSurface.y * (1.0 - 0.8 * shadow);
    float gloss = vSurface.z, skin = vSurface.w;

    // Shade is tinted, red on skin and blue elsewhere, and skin has a warm band where the light ends.
    float diffuse = Ease(clamp((dot(n, kToKey) + kWrap) / (1.0 + kWrap), 0.0, 1.0)) * mix(0.12, 1.0, key);
    vec3 occlusion = mix(mix(vec3(0.294, 0.294, 0.434), vec3(0.504, 0.168, 0.14), skin), vec3(1.0), Ease(open));
    vec3 ambient = (vec3(0.5, 0.485, 0.54) + n.y * vec3(0.05, 0.075, 0.07)) * (1.0 + skin * vec3(0.1, -0.05, -0.07));
    vec3 light = ambient * occlusion + vec3(0.6, 0.57, 0.53) * diffuse * (0.55 + 0.45 * occlusion);
    light.rg += skin * diffuse * (1.0 - diffuse) * vec2(0.64, 0.1);
    vec3 color = a * light;

    float facing = dot(n, v);
    float rim = 1.0 - clamp(facing, 0.0, 1.0);
    rim *= rim * rim * open * open * (0.45 + 0.55 * clamp(n.x + 0.3 * n.y + 0.3, 0.0, 1.0));
    color += rim * (a * 1.25 + 0.06) * mix(vec3(0.3, 0.36, 0.42), vec3(0.5, 0.52, 0.55), skin);

    // Steel and gold mirror a two-tone room.
    vec3 r = 2.0 * facing * n - v;
    float sky = smoothstep(-0.3, 0.05, r.y - 0.4 * r.x * r.z - 0.3 * r.x);
    vec3 room = mix(vec3(0.16, 0.21, 0.33), vec3(1.05), sky) * (0.6 + 0.4 * diffuse - 0.25 * r.z);
    color = mix(color, a * room, vNormal.w * 0.8);

    float h = clamp(dot(n, Direction(kToKey + v)), 0.0, 1.0);
    float highlight = h / (mix(14.0, 190.0, gloss * gloss) * (1.0 - h) + h);
    color += highlight * highlight * gloss * 0.95 * key * open;
    color += _Brightness * (0.55 * a + 0.2);

    // A soft shoulder above 0.8 keeps the hue of what is overlit.
    vec3 over = max(color - 0.8, 0.0);
    color = clamp(color, 0.0, 0.8) + 0.2 - 0.2 / (1.0 + 5.0 * over * (1.0 + 4.0 * over));
    return Premultiply(vec4(ToSrgb(color), clamp(albedo.a, 0.0, 1.0)));
}

#endif
