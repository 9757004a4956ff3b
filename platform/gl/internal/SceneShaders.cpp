/*
 * Holds the renderer's GLSL 3.30 programs as string constants, with one function that assembles
 * the variants of the mesh vertex shader. Vertex attributes (locations 0 to 3) and instance
 * attributes (4 to 14) go through the pose and the model matrix, then a fragment shader adds
 * whatever light, shadow and haze the vertex shader left to it. A pair links only while the names
 * and types passed between its two stages agree. The lighting formula stands in both the per-pixel
 * and the face-lit path, so a change to one belongs in the other too.
 */
#include "platform/gl/internal/SceneShaders.h"

namespace cf::gl {

namespace {

// Rolls highlights off softly above 0.8 instead of clipping them, so sunlit white and
// steel keep their shading. Every lit shader below splices it in before its main().
#define CF_GLSL_SHOULDER                                 \
    "vec3 shoulder(vec3 c) {\n"                         \
    "    vec3 over = max(c - 0.8, 0.0);\n"              \
    "    return min(c, 0.8) + 0.2 * (1.0 - exp(-over / 0.2));\n" \
    "}\n"

// Angles follow the world's conventions: a positive turn about x lowers the
// forward direction (so it swings a hanging arm backwards), a positive turn
// about y turns forward towards the right.
// An instance's attributes, shared by the mesh and the sprite shaders. The pose's turns
// that a whole instance shares come as cosine and sine, worked out once an instance on
// the CPU; the limbs' angles are picked a vertex by its part.
#define CF_GLSL_INSTANCE_ATTRIBUTES                                                                   \
    "layout(location = 4) in vec4 iModel0;\n"                                                         \
    "layout(location = 5) in vec4 iModel1;\n"                                                         \
    "layout(location = 6) in vec4 iModel2;\n"                                                         \
    "layout(location = 7) in vec4 iModel3;\n"                                                         \
    "layout(location = 8) in vec4 iTint;\n"                                                           \
    "layout(location = 9) in vec4 iParams;  // pose state (-1: none), normalised time, emissive, flags\n" \
    "layout(location = 10) in vec4 iLimbs;  // arm left, arm right, leg left, leg right (radians)\n"   \
    "layout(location = 11) in vec4 iTurnA;  // weapon, lean (cosine, sine each)\n"                    \
    "layout(location = 12) in vec4 iTurnB;  // twist, fall (cosine, sine each)\n"                     \
    "layout(location = 13) in vec4 iTurnC;  // roll (cosine, sine), head (radians), upper body rise (metres)\n" \
    "layout(location = 14) in vec4 iShift;  // whole mesh shift, right arm reach (metres)\n"

// The order in applyPose matters, since turns about different pivots do not commute: the weapon
// (part 6) first turns about its own pivot, then with the right arm about pivot 3, then leans and
// twists with the upper body, and last falls, rolls and shifts with the whole instance. Part 7
// takes only a downward shift. The state is rounded with floor because int() cuts towards zero: -1
// + 0.5 would become 0 and pose an unposed mesh. For the normals, a scale of 2 along x turns a
// normal's x of 1 into 1 / 4 * 2 = 0.5.
const char* const kSceneVertexBody = R"GLSL(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aPart;
)GLSL" CF_GLSL_INSTANCE_ATTRIBUTES R"GLSL(
uniform mat4 uViewProj;
uniform vec3 uPivots[11];

#if defined(FACE_LIT)
// Opaque faces lit once a face in this shader, the fragment shader left with the
// shadow lookup: faces are flat-shaded, so the sun and the sky light are one value a
// face (from its provoking vertex), and the rim, the shadow map's coordinates and the
// haze are near enough linear across a face to interpolate. On a software
// rasteriser the fragment shader is most of a frame's cost.
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPos;
uniform float uFogStart;
uniform float uFogEnd;
out vec4 vColor;
flat out vec3 vBase;      // light on a face whatever the shadow: ambient, emission
flat out vec3 vSun;       // the sun's share, where the shadow map lets it through
out vec3 vRim;            // sky light added at grazing angles (it changes across a large face)
out float vFog;
#ifdef VERTEX_COLOUR
// Faces whose three corners share one normal and colour: the whole colour is worked out
// here, in the sun and (with the lookup) in shadow, and the fragment shader only writes
// it or mixes the two by the shadow map.
uniform vec3 uFogColor;
out vec4 vFinal;
#ifndef NO_SHADOW_LOOKUP
out vec3 vShaded;
#endif
#endif
#ifndef NO_SHADOW_LOOKUP
uniform mat4 uShadowMatrix;
uniform float uShadowWorldTexel;
uniform vec3 uShadowCentre;
uniform float uShadowRadius;
out vec3 vShadowCoord;    // shadow map coordinates and depth
out float vShadowFade;    // 1 past the shadow map's edge
#endif
#elif !defined(SHADOW_PASS)
// Faces are flat-shaded: one normal per triangle whatever the mesh's normals say.
// Colours stay smooth so a mesh can carry gradients.
out vec3 vWorld;
flat out vec3 vNormal;
out vec4 vColor;
flat out float vEmissive;
#endif

// Cosine and sine of `a` radians by polynomials on -pi..pi (within 1e-4), `a` first
// brought into that range: a software rasteriser's own sin and cos reduce any range
// at several times the cost.
vec2 cosSin(float a) {
    a -= 6.2831853 * floor(a * 0.15915494 + 0.5);
    float x2 = a * a;
    float c = 1.0 + x2 * (-0.5 + x2 * (0.041666667 + x2 * (-0.0013888889 + x2 * (2.4801587e-5 + x2 * (-2.7557319e-7 + x2 * 2.0876757e-9)))));
    float s = a * (1.0 + x2 * (-0.16666667 + x2 * (0.0083333333 + x2 * (-1.9841270e-4 + x2 * (2.7557319e-6 + x2 * (-2.5052108e-8 + x2 * 1.6059044e-10))))));
    return vec2(c, s);
}

// Turns `p` and its normal `n` about the x (or y, z) axis through `pivot` by the angle
// whose cosine and sine are `cs`.
void turnX(inout vec3 p, inout vec3 n, vec3 pivot, vec2 cs) {
    float c = cs.x, s = cs.y;
    vec3 d = p - pivot;
    p = pivot + vec3(d.x, d.y * c - d.z * s, d.y * s + d.z * c);
    n = vec3(n.x, n.y * c - n.z * s, n.y * s + n.z * c);
}
void turnZ(inout vec3 p, inout vec3 n, vec2 cs) {
    float c = cs.x, s = cs.y;
    p = vec3(p.x * c - p.y * s, p.x * s + p.y * c, p.z);
    n = vec3(n.x * c - n.y * s, n.x * s + n.y * c, n.z);
}
void turnY(inout vec3 p, inout vec3 n, vec3 pivot, vec2 cs) {
    float c = cs.x, s = cs.y;
    vec3 d = p - pivot;
    p = pivot + vec3(d.x * c + d.z * s, d.y, d.z * c - d.x * s);
    n = vec3(n.x * c + n.z * s, n.y, n.z * c - n.x * s);
}
// Moves one vertex of part `part` into the instance's pose, in mesh axes. The
// pose is worked out once an instance on the CPU (Pose.cpp); turns of zero are
// skipped, and a whole instance shares them, so the branches stay coherent.
void applyPose(inout vec3 p, inout vec3 n, int part) {
#ifndef SHADOW_PASS
    // Shadows take the whole body's movement only (the fall, the sink, the walking bob):
    // a limb's shadow is a few pixels at battle distance, and this pass must stay cheap.
    vec2 weapon = iTurnA.xy, lean = iTurnA.zw, twist = iTurnB.xy;
    if (part == 6 && weapon.y != 0.0) turnX(p, n, uPivots[6], weapon);
    float limb = part == 1 ? iTurnC.z : part == 2 ? iLimbs.x : (part == 3 || part == 6) ? iLimbs.y
               : (part == 4 || part == 10) ? iLimbs.z : (part == 5 || part == 9) ? iLimbs.w : 0.0;
    if (limb != 0.0) turnX(p, n, uPivots[part == 6 ? 3 : part], cosSin(limb));
    if (part == 3 || part == 6) p.z += iShift.w;
    if (part <= 3 || part == 6) {
        if (lean.y != 0.0) turnX(p, n, uPivots[0], lean);
        if (twist.y != 0.0) turnY(p, n, uPivots[0], twist);
        p.y += iTurnC.w;
    }
#endif
    if (iTurnB.w != 0.0) turnX(p, n, vec3(0.0), iTurnB.zw);
    if (iTurnC.y != 0.0) turnZ(p, n, iTurnC.xy);
    p += part == 7 ? vec3(0.0, min(iShift.y, 0.0), 0.0) : iShift.xyz;
}
)GLSL" CF_GLSL_SHOULDER R"GLSL(
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    int state = int(floor(iParams.x + 0.5));
    vec3 position = aPosition;
    vec3 normal = aNormal;
#ifndef NO_POSE
    if (state >= 0) applyPose(position, normal, int(aPart + 0.5));
#endif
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
    vColor = aColor * iTint;
#ifdef FACE_LIT
    // The same light as the per-pixel shader, with the emission folded in:
    // mix(albedo * (ambient + sun * shadow) + rim, albedo, e).
    vec3 n = normalize(m3 * (normal / s2));
    float e = clamp(iParams.z, 0.0, 1.0);
    float ndl = max(dot(n, uSunDir), 0.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 toEye = normalize(uCameraPos - world.xyz);
    float grazing = 1.0 - max(dot(n, toEye), 0.0);
    grazing *= grazing;
    float rim = grazing * grazing * 0.18;  // the fourth power, without pow's exp and log
    vBase = ambient * (1.0 - e) + vec3(e);
    vSun = uSunColor * (ndl * (1.0 - e));
    vRim = uAmbientSky * (rim * 0.5 * (1.0 - e));
#ifndef NO_SHADOW_LOOKUP
    vShadowCoord = (uShadowMatrix * vec4(world.xyz + n * (uShadowWorldTexel * 1.5), 1.0)).xyz;
    vShadowFade = smoothstep(0.85, 1.0, length(world.xyz - uShadowCentre) / uShadowRadius);
#endif
    vFog = smoothstep(uFogStart, uFogEnd, length(world.xyz - uCameraPos));
#ifdef VERTEX_COLOUR
    vec3 c = shoulder(vColor.rgb * (vBase + vSun) + vRim);
    vFinal = vec4(mix(c, uFogColor, vFog), vColor.a);
#ifndef NO_SHADOW_LOOKUP
    vShaded = mix(shoulder(vColor.rgb * vBase + vRim), uFogColor, vFog);
#endif
#endif
#else
    vNormal = m3 * (normal / s2);
    vWorld = world.xyz;
    vEmissive = iParams.z;
#endif
    gl_Position = uViewProj * world;
#endif
}
)GLSL";

}  // namespace

// The #version line has to come first in GLSL, and the defines must precede the body whose #if
// lines read them. The shadow pass wins over the other choices: with `shadowPass` set, only
// `posed` still counts. Without `faceLit`, `shadowLookup` and `vertexColour` are ignored as well,
// because the per-pixel shader does its own lookup. For example (false, true, false, false, true)
// defines FACE_LIT, NO_POSE, NO_SHADOW_LOOKUP and VERTEX_COLOUR, and the shader outputs vFinal for
// kVertexColourFragmentShader. The same call with the lookup also outputs vShaded, vShadowCoord
// and vShadowFade, which kVertexColourShadowedFragmentShader reads.
std::string sceneVertexShader(bool shadowPass, bool faceLit, bool posed, bool shadowLookup, bool vertexColour) {
    const bool unshadowedFaces = faceLit && !shadowPass && !shadowLookup;
    return std::string("#version 330 core\n") + (shadowPass ? "#define SHADOW_PASS 1\n" : "") +
           (faceLit && !shadowPass ? "#define FACE_LIT 1\n" : "") + (posed ? "" : "#define NO_POSE 1\n") +
           (unshadowedFaces ? "#define NO_SHADOW_LOOKUP 1\n" : "") +
           (faceLit && !shadowPass && vertexColour ? "#define VERTEX_COLOUR 1\n" : "") + kSceneVertexBody;
}

// The normal is flipped on back faces, so both sides of an effect are lit. A face turned from the
// sun skips the lookup, as its sun term is zero anyway. The shadow coordinates are used without
// dividing by w, so uShadowMatrix must be affine, as an orthographic projection is. Shadows fade
// from 85% of uShadowRadius outwards: at 92.5% half the shadow is left. Additive colour fades to
// black in the haze, since adding uFogColor would brighten what lies behind. In shoulder() a
// channel of 1.0 becomes 0.8 + 0.2 * (1 - 1/e), about 0.93.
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
    // One filtered lookup compares the four nearest texels: soft enough at battle
    // distance, and a quarter of the cost of four taps on a software rasteriser.
    float lit = texture(uShadowMap, s.xyz);
    float edge = smoothstep(0.85, 1.0, length(vWorld - uShadowCentre) / uShadowRadius);
    return mix(lit, 1.0, edge);
}

)GLSL" CF_GLSL_SHOULDER R"GLSL(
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

// Opaque faces lit by the vertex shader (FACE_LIT): one shadow lookup, the highlight
// shoulder and the haze a pixel.
const char* const kFaceLitFragmentShader = R"GLSL(#version 330 core
in vec4 vColor;
flat in vec3 vBase;
flat in vec3 vSun;
in vec3 vRim;
in vec3 vShadowCoord;
in float vShadowFade;
in float vFog;
uniform vec3 uFogColor;
uniform int uShadows;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;
)GLSL" CF_GLSL_SHOULDER R"GLSL(
void main() {
    float shadow = 1.0;
    // Faces turned from the sun, and what lies past the map, need no lookup.
    if (uShadows != 0 && vSun != vec3(0.0) && vShadowCoord.z < 1.0 && vShadowFade < 1.0)
        shadow = mix(texture(uShadowMap, vShadowCoord), 1.0, vShadowFade);
    vec3 c = shoulder(vColor.rgb * (vBase + vSun * shadow) + vRim);
    fragColor = vec4(mix(c, uFogColor, vFog), vColor.a);
}
)GLSL";

// The same for faces no shadow can reach this frame: no shadow map lookup, which on a
// software rasteriser is most of what a lit pixel costs.
const char* const kFaceLitUnshadowedFragmentShader = R"GLSL(#version 330 core
in vec4 vColor;
flat in vec3 vBase;
flat in vec3 vSun;
in vec3 vRim;
in float vFog;
uniform vec3 uFogColor;
out vec4 fragColor;
)GLSL" CF_GLSL_SHOULDER R"GLSL(
void main() {
    vec3 c = shoulder(vColor.rgb * (vBase + vSun) + vRim);
    fragColor = vec4(mix(c, uFogColor, vFog), vColor.a);
}
)GLSL";

// For the vertex-coloured variant: the colour as the vertex shader left it.
const char* const kVertexColourFragmentShader = R"GLSL(#version 330 core
in vec4 vFinal;
out vec4 fragColor;
void main() { fragColor = vFinal; }
)GLSL";

// ... and with the shadow lookup: the sunlit colour where the map lets the sun through,
// the shaded one where it does not.
const char* const kVertexColourShadowedFragmentShader = R"GLSL(#version 330 core
in vec4 vFinal;
in vec3 vShaded;
in vec3 vShadowCoord;
in float vShadowFade;
uniform int uShadows;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;
void main() {
    float shadow = 1.0;
    if (uShadows != 0 && vShadowCoord.z < 1.0 && vShadowFade < 1.0)
        shadow = mix(texture(uShadowMap, vShadowCoord), 1.0, vShadowFade);
    fragColor = vec4(mix(vShaded, vFinal.rgb, shadow), vFinal.a);
}
)GLSL";

// Additive glows light nothing and are lit by nothing: the sun, the shadow map and
// the rim would only be mixed away by the full emission. On a software rasteriser
// a screen-filling heal column costs a fraction of the lit shader this way.
const char* const kGlowFragmentShader = R"GLSL(#version 330 core
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uCameraPos;
uniform float uFogStart;
uniform float uFogEnd;
out vec4 fragColor;
)GLSL" CF_GLSL_SHOULDER R"GLSL(
void main() {
    float fog = smoothstep(uFogStart, uFogEnd, length(vWorld - uCameraPos));
    vec3 colour = shoulder(vColor.rgb);
    fragColor = vec4(colour * (1.0 - fog), vColor.a);
}
)GLSL";

// The body is empty because the pass needs only depth, which is written from gl_Position without a
// colour output. It goes with sceneVertexShader(true), which declares no outputs of its own.
// Instances that cast nothing need no discard here: the vertex shader puts all their corners on
// the one point (2, 2, 2), past the clip limit of 1, so no fragment is made. A discard or a
// gl_FragDepth write would also hinder early depth testing. The constant has external linkage only
// because the included header declares it extern; a const pointer is otherwise private to its
// file.
const char* const kShadowFragmentShader = R"GLSL(#version 330 core
void main() {}
)GLSL";

// The corner comes from gl_VertexID alone: 0, 1, 2, 3 give (-1, -1), (1, -1), (-1, 1), (1, 1), the
// order of a triangle strip. The size scales by the length of the model's x column, so an instance
// is taken to be scaled evenly. The shift counts only for a posed instance, as in the mesh shader.
// The heading is read from the model's z column: with uTurns 8, facing +x gives 1.571 / 0.785 = 2,
// so cell 2 and u from 2/8 to 3/8. Facing -x gives -2, which mod wraps to 6.
const char* const kSpriteVertexShader = "#version 330 core\n" CF_GLSL_INSTANCE_ATTRIBUTES R"GLSL(
uniform mat4 uViewProj;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uCameraPos;
uniform vec3 uCentre;   // the figure's bounds' centre, in mesh axes
uniform vec2 uHalfSize;  // half a cell's width and height, in metres
uniform float uTurns;   // headings in the atlas, the first facing +z
uniform float uFogStart;
uniform float uFogEnd;
out vec2 vUv;
out vec4 vTint;
out float vFog;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
    vec3 shift = int(floor(iParams.x + 0.5)) >= 0 ? iShift.xyz : vec3(0.0);
    vec3 centre = (model * vec4(uCentre + shift, 1.0)).xyz;
    vec2 size = uHalfSize * length(iModel0.xyz);
    vec3 world = centre + uCameraRight * (corner.x * size.x) + uCameraUp * (corner.y * size.y);
    // The heading the figure faces on the ground picks the nearest of the atlas' pictures.
    float turn = 6.2831853 / uTurns;
    float cell = mod(floor(atan(iModel2.x, iModel2.z) / turn + 0.5), uTurns);
    vUv = vec2((cell + corner.x * 0.5 + 0.5) / uTurns, corner.y * 0.5 + 0.5);
    vTint = iTint;
    vFog = smoothstep(uFogStart, uFogEnd, length(world - uCameraPos));
    gl_Position = uViewProj * vec4(world, 1.0);
}
)GLSL";

// The baked picture was cleared to nothing where the figure is not.
const char* const kSpriteFragmentShader = R"GLSL(#version 330 core
in vec2 vUv;
in vec4 vTint;
in float vFog;
uniform sampler2D uAtlas;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 t = texture(uAtlas, vUv);
    if (t.a < 0.5) discard;
    fragColor = vec4(mix(t.rgb * vTint.rgb, uFogColor, vFog), 1.0);
}
)GLSL";

// Vertices 0, 1 and 2 land on (-1, -1), (3, -1) and (-1, 3). The long edge runs along x + y = 2
// and just touches the screen's corner (1, 1), so the one triangle covers the whole screen, and
// clipping leaves vUv at 0 to 1 although it reaches 2 at the far corners. One triangle has no
// inner diagonal, along which two would shade some pixel blocks twice. With z equal to w the depth
// is 1, the usual cleared value, so a depth test used with it must accept equal depths
// (GL_LEQUAL); GL_LESS would reject it.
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

// Adding the scaled right and up vectors to the forward one gives the ray through a pixel: with a
// 60 degree field of view uUp has length 0.577, and a level camera's top edge looks 30 degrees up.
// Both branches give uHorizon at dir.y = 0, so no seam shows; below, it darkens to 82% by dir.y =
// -0.2. With the power 0.45 the mix is already 0.35 at dir.y = 0.1. The max keeps pow from a
// negative base, which GLSL leaves undefined. The power 600 makes the small disc, down to 0.1 at 5
// degrees off; the power 16 makes the wide glow.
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

// Needs a vertex shader that outputs vUv, such as kFullscreenVertexShader, whose vNdc may go
// unread. Alpha is forced to 1, so what the source holds there does not carry over. With one
// sample a pixel, any change of size relies on the source texture's own filter.
// kBlurFragmentShader above takes the same input and keeps brightness: its weights add up to
// 0.2270270 + 2 * (0.1945946 + 0.1216216 + 0.0540541 + 0.0162162) = 1, so a flat area comes out
// unchanged. Its uStep is in texture coordinates: one texel across a source 512 wide is 1 / 512.
const char* const kCopyFragmentShader = R"GLSL(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uSource, vUv).rgb, 1.0); }
)GLSL";

#undef CF_GLSL_SHOULDER

}  // namespace cf::gl
