#include "platform/gl/internal/SceneShaders.h"

namespace cf::gl {

namespace {

// Angles follow the world's conventions: a positive turn about x lowers the
// forward direction (so it swings a hanging arm backwards), a positive turn
// about y turns forward towards the right.
const char* const kSceneVertexBody = R"GLSL(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aPart;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iTint;
layout(location = 9) in vec4 iParams;  // pose state (-1: none), normalised time, emissive, flags

uniform mat4 uViewProj;
uniform vec3 uPivots[11];

#ifndef SHADOW_PASS
// Faces are flat-shaded: one normal per triangle whatever the mesh's normals say.
// Colours stay smooth so a mesh can carry gradients.
out vec3 vWorld;
flat out vec3 vNormal;
out vec4 vColor;
flat out float vEmissive;
#endif

const float PI = 3.14159265;

// Turns `p` and its normal `n` by `a` radians about the x (or y) axis through `pivot`.
void turnX(inout vec3 p, inout vec3 n, vec3 pivot, float a) {
    float c = cos(a), s = sin(a);
    vec3 d = p - pivot;
    p = pivot + vec3(d.x, d.y * c - d.z * s, d.y * s + d.z * c);
    n = vec3(n.x, n.y * c - n.z * s, n.y * s + n.z * c);
}
void turnZ(inout vec3 p, inout vec3 n, float a) {
    float c = cos(a), s = sin(a);
    p = vec3(p.x * c - p.y * s, p.x * s + p.y * c, p.z);
    n = vec3(n.x * c - n.y * s, n.x * s + n.y * c, n.z);
}
void turnY(inout vec3 p, inout vec3 n, vec3 pivot, float a) {
    float c = cos(a), s = sin(a);
    vec3 d = p - pivot;
    p = pivot + vec3(d.x * c + d.z * s, d.y, d.z * c - d.x * s);
    n = vec3(n.x * c + n.z * s, n.y, n.z * c - n.x * s);
}
float ease(float t, float a, float b) { return smoothstep(a, b, t); }
// Keyframes: from 0 to `wind` over the wind-up, on to `hit` over the strike, back to 0 over the recovery.
float key3(float w, float k, float r, float wind, float hit) { return mix(mix(wind * w, hit, k), 0.0, r); }

struct Pose {
    vec3 lift;      // whole mesh
    float fall;     // whole mesh, about x through the origin
    float roll;     // whole mesh, about z through the origin (toppling sideways)
    float bob;      // upper body rise
    float lean;     // torso about x at the body pivot
    float twist;    // torso about y
    float armL, armR, legL, legR, weapon, head;
    vec3 reachL, reachR;  // arm shifts: thrusts and bow draws
};

Pose pose(int state, float t, float variant) {
    Pose p = Pose(vec3(0.0), 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, vec3(0.0), vec3(0.0));
    if (state == 0) {  // idle: breathing
        float s = sin(2.0 * PI * t);
        p.bob = 0.015 * s;
        p.armL = 0.05 * s;
        p.armR = -0.05 * s;
    } else if (state == 1) {  // walk: two steps a cycle, arms against legs
        float s = sin(2.0 * PI * t);
        p.lift.y = 0.07 * abs(cos(2.0 * PI * t));
        p.legL = 0.55 * s;
        p.legR = -0.55 * s;
        p.armL = -0.5 * s;
        p.armR = 0.5 * s;
        p.lean = 0.08;
    } else if (state == 2) {  // overhead strike: raise, chop, recover
        float w = ease(t, 0.0, 0.45), k = ease(t, 0.45, 0.58), r = ease(t, 0.65, 1.0);
        p.armR = key3(w, k, r, -2.7, -0.6);
        p.weapon = key3(w, k, r, -0.5, 0.6);
        p.lean = key3(w, k, r, -0.15, 0.28);
        p.twist = key3(w, k, r, 0.3, -0.2);
        p.armL = -0.6 * (w - r);
        p.legL = -0.35 * (w - r);
        p.legR = 0.25 * (w - r);
    } else if (state == 3) {  // thrust: draw back, lunge, recover
        float w = ease(t, 0.0, 0.4), k = ease(t, 0.4, 0.52), r = ease(t, 0.6, 1.0);
        p.armR = key3(w, k, r, -1.1, -1.55);
        p.reachR.z = key3(w, k, r, -0.2, 0.35);
        p.lean = key3(w, k, r, -0.12, 0.3);
        p.twist = key3(w, k, r, 0.4, -0.3);
        p.armL = -0.5 * (w - r);
        p.legL = -0.4 * (w - r);
        p.legR = 0.3 * (w - r);
    } else if (state == 4) {  // shot: raise both arms, draw, release with a recoil
        float a = ease(t, 0.0, 0.3), d = ease(t, 0.3, 0.7), rel = step(0.72, t), r = ease(t, 0.8, 1.0);
        p.armL = -1.5 * (a - r);
        p.armR = -1.5 * (a - r);
        p.reachR.z = -0.25 * d * (1.0 - rel);
        p.lean = -0.1 * rel * (1.0 - r);
        p.twist = 0.15 * (a - r);
    } else if (state == 5) {  // cast: arms up, then flung forward; the staff stays nearly upright
        float u = ease(t, 0.0, 0.45), c = ease(t, 0.45, 0.6), r = ease(t, 0.7, 1.0);
        float arms = key3(u, c, r, -2.8, -1.4);
        p.armL = arms;
        p.armR = arms;
        p.weapon = -0.8 * arms;
        p.lean = key3(u, c, r, -0.18, 0.22);
        p.bob = 0.06 * u * (1.0 - c);
    } else if (state == 6) {  // death: arms fly up, topple, sink into the ground
        float f = ease(t, 0.0, 0.45);
        p.fall = (variant > 0.5 ? -1.5 : 1.45) * f * f;
        p.armL = -2.0 * ease(t, 0.0, 0.3);
        p.armR = -1.7 * ease(t, 0.05, 0.35);
        p.legL = -0.3 * f;
        p.lift.y = -0.9 * ease(t, 0.6, 1.0);
    } else if (state == 7) {  // fling: a siege arm (the right arm) cocks, whips up and over, settles back
        float w = ease(t, 0.0, 0.3), k = ease(t, 0.3, 0.4), r = ease(t, 0.55, 1.0);
        p.armR = key3(w, k, r, -0.2, 2.1);
        p.lift.y = 0.05 * (k - r);
    } else if (state == 8) {  // roll: a machine jolting over the ground
        p.lift.y = 0.035 * abs(sin(4.0 * PI * t));
    } else if (state == 9) {  // ride: the mount trots (legs crosswise), the rider sits it out
        float s = sin(2.0 * PI * t);
        p.lift.y = 0.12 * abs(cos(2.0 * PI * t));
        p.legL = 0.6 * s;
        p.legR = -0.6 * s;
        p.armL = -0.12 * s;
        p.armR = 0.12 * s;
        p.bob = -0.03 * abs(cos(2.0 * PI * t));
    } else if (state == 10) {  // lunge: a pole levelled, drawn back and driven forward
        float w = ease(t, 0.0, 0.4), k = ease(t, 0.4, 0.52), r = ease(t, 0.6, 1.0);
        p.armR = key3(w, k, r, -0.9, -1.4);
        p.weapon = key3(w, k, r, 2.2, 2.7);
        p.reachR.z = key3(w, k, r, -0.3, 0.45);
        p.lean = key3(w, k, r, -0.1, 0.25);
        p.armL = -0.7 * (w - r);
        p.legL = -0.35 * (w - r);
        p.legR = 0.3 * (w - r);
    } else if (state == 11) {  // recoil: the whole machine kicks back as it shoots
        float k = ease(t, 0.0, 0.08), r = ease(t, 0.12, 0.8);
        p.lift.z = -0.2 * (k - r);
    } else if (state == 12) {  // topple: a beast or a machine keels over sideways and sinks
        float f = ease(t, 0.0, 0.5);
        p.roll = (variant > 0.5 ? -1.4 : 1.4) * f * f;
        p.legL = 0.5 * f;
        p.legR = -0.4 * f;
        p.armL = -1.2 * ease(t, 0.0, 0.3);
        p.lift.y = -1.2 * ease(t, 0.6, 1.0);
    }
    return p;
}

// Moves one vertex of part `part` into pose `q`, in mesh axes. Turns of zero
// are skipped: a whole instance shares them, so the branches stay coherent.
void applyPose(inout vec3 p, inout vec3 n, int part, Pose q) {
#ifndef SHADOW_PASS
    // Shadows take the whole body's movement only (the fall, the sink, the walking bob):
    // a limb's shadow is a few pixels at battle distance, and this pass must stay cheap.
    if (part == 6 && q.weapon != 0.0) turnX(p, n, uPivots[6], q.weapon);
    float limb = part == 1 ? q.head : part == 2 ? q.armL : (part == 3 || part == 6) ? q.armR
               : (part == 4 || part == 10) ? q.legL : (part == 5 || part == 9) ? q.legR : 0.0;
    if (limb != 0.0) turnX(p, n, uPivots[part == 6 ? 3 : part], limb);
    if (part == 2) p += q.reachL;
    if (part == 3 || part == 6) p += q.reachR;
    if (part <= 3 || part == 6) {
        if (q.lean != 0.0) turnX(p, n, uPivots[0], q.lean);
        if (q.twist != 0.0) turnY(p, n, uPivots[0], q.twist);
        p.y += q.bob;
    }
#endif
    if (q.fall != 0.0) turnX(p, n, vec3(0.0), q.fall);
    if (q.roll != 0.0) turnZ(p, n, q.roll);
    p += part == 7 ? vec3(0.0, min(q.lift.y, 0.0), 0.0) : q.lift;
}

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    int state = int(floor(iParams.x + 0.5));
    vec3 position = aPosition;
    vec3 normal = aNormal;
    if (state >= 0) {
        // Which way a unit falls, from where it stands: a mixed heap, not a drill.
        float variant = fract(sin(dot(iModel3.xz, vec2(12.9898, 78.233))) * 43758.5453);
        applyPose(position, normal, int(aPart + 0.5), pose(state, clamp(iParams.y, 0.0, 1.0), variant));
    }
    vec4 world = model * vec4(position, 1.0);
#ifdef SHADOW_PASS
    // Instances that cast no shadow are sent outside the clip volume.
    bool casts = (int(iParams.w + 0.5) & 1) == 0;
    gl_Position = casts ? uViewProj * world : vec4(2.0, 2.0, 2.0, 1.0);
#else
    // Normals by the inverse transpose of the instance's rotation × scale: dividing
    // by each axis' squared scale before applying the matrix does it without an inverse.
    mat3 m3 = mat3(model);
    vec3 s2 = max(vec3(dot(m3[0], m3[0]), dot(m3[1], m3[1]), dot(m3[2], m3[2])), vec3(1e-12));
    vNormal = m3 * (normal / s2);
    vWorld = world.xyz;
    vColor = aColor * iTint;
    vEmissive = iParams.z;
    gl_Position = uViewProj * world;
#endif
}
)GLSL";

}  // namespace

std::string sceneVertexShader(bool shadowPass) {
    return std::string("#version 330 core\n") + (shadowPass ? "#define SHADOW_PASS 1\n" : "") + kSceneVertexBody;
}

const char* const kSceneFragmentShader = R"GLSL(#version 330 core
in vec3 vWorld;
flat in vec3 vNormal;
in vec4 vColor;
flat in float vEmissive;

uniform vec3 uSunDir;        // towards the sun, unit length
uniform vec3 uSunColor;      // colour × intensity
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
uniform int uShadows;
uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;  // world to shadow map texture coordinates and depth
uniform float uShadowTexel;  // one shadow map texel in texture coordinates
uniform float uShadowWorldTexel;  // ... and in metres
uniform vec3 uShadowCentre;
uniform float uShadowRadius;
uniform int uBlend;          // 0 opaque, 1 alpha blended, 2 additive

out vec4 fragColor;

float sunShadow(vec3 n) {
    if (uShadows == 0) return 1.0;
    // Looking up a little off the surface keeps flat faces from shadowing themselves.
    vec4 s = uShadowMatrix * vec4(vWorld + n * (uShadowWorldTexel * 1.5), 1.0);
    if (s.z >= 1.0) return 1.0;
    float o = uShadowTexel * 0.75;
    float lit = texture(uShadowMap, vec3(s.xy + vec2(-o, -o), s.z))
              + texture(uShadowMap, vec3(s.xy + vec2(o, -o), s.z))
              + texture(uShadowMap, vec3(s.xy + vec2(-o, o), s.z))
              + texture(uShadowMap, vec3(s.xy + vec2(o, o), s.z));
    lit *= 0.25;
    float edge = smoothstep(0.85, 1.0, length(vWorld - uShadowCentre) / uShadowRadius);
    return mix(lit, 1.0, edge);
}

// Rolls highlights off softly above 0.8 instead of clipping them, so sunlit
// white and steel keep their shading.
vec3 shoulder(vec3 c) {
    vec3 over = max(c - 0.8, 0.0);
    return min(c, 0.8) + 0.2 * (1.0 - exp(-over / 0.2));
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float ndl = max(dot(n, uSunDir), 0.0);
    float shadow = ndl > 0.0 ? sunShadow(n) : 1.0;
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 albedo = vColor.rgb;
    vec3 toEye = normalize(uCameraPos - vWorld);
    // A faint rim of sky light lifts silhouettes off the ground.
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 4.0) * 0.18;
    vec3 lit = albedo * (ambient + uSunColor * (ndl * shadow)) + rim * uAmbientSky * 0.5;
    vec3 colour = shoulder(mix(lit, albedo, clamp(vEmissive, 0.0, 1.0)));
    float fog = smoothstep(uFogStart, uFogEnd, length(vWorld - uCameraPos));
    if (uBlend == 2) fragColor = vec4(colour * (1.0 - fog), vColor.a);
    else fragColor = vec4(mix(colour, uFogColor, fog), vColor.a);
}
)GLSL";

const char* const kShadowFragmentShader = R"GLSL(#version 330 core
void main() {}
)GLSL";

const char* const kFullscreenVertexShader = R"GLSL(#version 330 core
out vec2 vUv;
out vec2 vNdc;
void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = corner;
    vUv = corner * 0.5 + 0.5;
    // Depth 1: the sky passes only where nothing was drawn.
    gl_Position = vec4(corner, 1.0, 1.0);
}
)GLSL";

const char* const kSkyFragmentShader = R"GLSL(#version 330 core
in vec2 vNdc;
uniform vec3 uForward;  // camera forward
uniform vec3 uRight;    // camera right × tan(half fov) × aspect
uniform vec3 uUp;       // camera up × tan(half fov)
uniform vec3 uSky;
uniform vec3 uHorizon;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(uForward + vNdc.x * uRight + vNdc.y * uUp);
    vec3 c;
    if (dir.y >= 0.0) c = mix(uHorizon, uSky, pow(dir.y, 0.45));
    else c = mix(uHorizon, uHorizon * 0.82, min(-dir.y * 5.0, 1.0));
    float sun = max(dot(dir, uSunDir), 0.0);
    c += uSunColor * (pow(sun, 600.0) * 0.9 + pow(sun, 16.0) * 0.12);
    fragColor = vec4(c, 1.0);
}
)GLSL";

// Nine taps of a Gaussian (sigma about two taps) along one axis.
const char* const kBlurFragmentShader = R"GLSL(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;
out vec4 fragColor;
void main() {
    const float w0 = 0.2270270, w1 = 0.1945946, w2 = 0.1216216, w3 = 0.0540541, w4 = 0.0162162;
    vec3 c = texture(uSource, vUv).rgb * w0;
    c += (texture(uSource, vUv + uStep).rgb + texture(uSource, vUv - uStep).rgb) * w1;
    c += (texture(uSource, vUv + 2.0 * uStep).rgb + texture(uSource, vUv - 2.0 * uStep).rgb) * w2;
    c += (texture(uSource, vUv + 3.0 * uStep).rgb + texture(uSource, vUv - 3.0 * uStep).rgb) * w3;
    c += (texture(uSource, vUv + 4.0 * uStep).rgb + texture(uSource, vUv - 4.0 * uStep).rgb) * w4;
    fragColor = vec4(c, 1.0);
}
)GLSL";

const char* const kCopyFragmentShader = R"GLSL(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uSource, vUv).rgb, 1.0); }
)GLSL";

}  // namespace cf::gl
