#include "platform/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshLod.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Motion.h"
#include "engine/render/Pose.h"
#include "engine/scene/Engine.h"
#include "platform/gl/internal/Gl.h"
#include "platform/gl/internal/GlTarget.h"
#include "platform/gl/internal/MeshChunks.h"
#include "platform/gl/internal/SceneShaders.h"
#include "platform/gl/internal/ShadowReach.h"

namespace cf {

using gl::GlTarget;

namespace {

struct Vertex {
    float position[3];
    float normal[3];
    std::uint8_t color[4];
    std::uint8_t part;
    std::uint8_t pad[3];
};
static_assert(sizeof(Vertex) == 32);

struct Instance {
    float model[16];
    float tint[4];
    float params[4];  // pose state, normalised time, emissive, flags
    float pose[20];   // see Pose and the vertex shader's iLimbs..iShift
};
static_assert(sizeof(Instance) == 176);
constexpr float kNoShadowFlag = 1.f;

enum List { kMain = 0, kMirrored = 1, kShadow = 2, kListCount = 3 };

// One level of detail of a mesh on the GPU, with this frame's instances of it.
struct GpuLevel {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    // Every triangle's three corners share one normal and one colour (the ground, most
    // scenery): lit a vertex at a time, its faces come out as lit a face at a time.
    bool flatFaces = false;
    std::vector<Instance> lists[kListCount];
    std::size_t offsets[kListCount] = {};
};

// Where the haze is complete (metres, or the far plane if nearer) and where it starts, as a share of that.
constexpr float kFogFarthest = 600.f;
constexpr float kFogStartShare = 0.35f;

// Meshes with fewer triangles than this are drawn as they are at every distance.
constexpr std::size_t kLodMinTriangles = 120;
// A coarser level is kept only when it has at most this share of the finer one's triangles.
constexpr float kLodMinSaving = 0.8f;
// Meshes in a scene up to which levels of detail are chosen by size on screen alone (a
// mission battle has a few hundred); see draw.
constexpr float kLodCrowd = 600.f;
// Draw calls of the opaque passes; past it, instances of a mesh's finer levels join its
// coarser ones (see fitDrawBudget), so the count never grows with the number of units.
constexpr int kOpaqueDrawBudget = 84;

// Figures wanted at their coarsest level are drawn as sprites: camera-facing squares showing
// pictures of the figure from kSpriteTurns headings, baked from its finest level as the
// camera now looks and the sun now shines. Thousands of them in a mass battle are then two
// triangles each, not thirty. A figure falling or rolled (its whole body turned) is drawn
// as a mesh: a picture of it standing would hide the fall.
constexpr int kSpriteTurns = 8;
constexpr int kSpriteCellPixels = 32;
// The pictures are baked again once the camera has turned further than this (its cosine,
// 20 degrees), a few figures a frame: a camera that follows the fight turns all the time.
constexpr float kSpriteRebakeCos = 0.94f;
constexpr int kSpriteBakesPerFrame = 4;

struct GpuMesh {
    const std::string* name = nullptr;  // its key in the renderer's map
    GpuLevel levels[kLodLevels];
    int levelCount = 1;
    // The uploaded level drawn for each wanted level: a level that would save too
    // little is left out, and the finer one stands in for it.
    int drawnLevel[kLodLevels] = {};
    // Coarser levels are made the first time one is wanted: most meshes (the ground,
    // the scenery) never are, and start-up does not wait for them.
    bool levelsMade = false;
    std::uint64_t revision = 0;
    std::uint64_t checkedFrame = 0;
    bool present = false;
    Vec3 centre;
    Vec3 halfExtent;  // of the bounds
    float radius = 0.f;
    // This frame's largest bounding radius of a visible opaque instance, in metres: the
    // opaque pass draws small things before large ones (see drawOrder). Negative: none.
    float drawnRadius = -1.f;
    // Whether any instance this frame is posed; a mesh none of whose instances is, is drawn
    // with shaders that leave the pose out.
    bool posed = false;
    // Level 0's triangles in squares over the ground plane, for the largest meshes (see
    // MeshChunks.h); empty for the rest.
    std::vector<gl::MeshChunk> chunks;
    float pivots[kMeshPartCount * 3] = {};
    // Parts that pose apart (a figure): its coarsest level shares corners, and where that
    // level is wanted the figure is drawn as a sprite.
    bool figure = false;
    std::vector<Instance> sprites;  // this frame's
    std::size_t spriteOffset = 0;
    std::unique_ptr<GlTarget> spriteAtlas;
    Vec3 spriteForward;             // the camera's when the atlas was baked
    float spriteHalf[2] = {};       // a cell's half width and height, in metres
    std::uint64_t spriteLight = 0;  // the lighting's, likewise
};

// Whether each triangle of `mesh` has the same normal and colour at its three corners.
bool hasFlatFaces(const Mesh& mesh) {
    if (!mesh.validate().empty()) return false;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        if (!(mesh.normals[a] == mesh.normals[b]) || !(mesh.normals[a] == mesh.normals[c])) return false;
        const Color ca = mesh.colors[a], cb = mesh.colors[b], cc = mesh.colors[c];
        if (ca.r != cb.r || ca.g != cb.g || ca.b != cb.b || ca.a != cb.a || ca.r != cc.r || ca.g != cc.g || ca.b != cc.b ||
            ca.a != cc.a)
            return false;
    }
    return true;
}

struct TransparentItem {
    float depth;
    GpuMesh* mesh;
    bool additive;
    Instance data;
};

// One MeshRenderer as a frame draws it, copied out of the engine when the frame is collected.
struct DrawItem {
    std::uint32_t mesh;    // index into the picture's mesh names
    Transform::Pose pose;  // between the last two step poses
    Color color;
    float alpha, emissive;
    float motion;      // the animator's Motion, or -1 without an animator
    float motionTime;  // its normalised time
    bool transparent, additive, castShadows;
};

// A fully self-lit additive effect, drawn by the glow shader.
bool isGlow(const TransparentItem& t) { return t.additive && t.data.params[2] >= 0.999f; }

struct Plane {
    Vec3 n;
    float d;
    float distance(Vec3 p) const { return dot(n, p) + d; }
};

// The six planes of a GL clip volume, pointing inwards.
void frustumPlanes(const Mat4& vp, Plane out[6]) {
    auto row = [&](int r) { return Vec4{vp.at(r, 0), vp.at(r, 1), vp.at(r, 2), vp.at(r, 3)}; };
    const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    const Vec4 raw[6] = {
        {r3.x + r0.x, r3.y + r0.y, r3.z + r0.z, r3.w + r0.w}, {r3.x - r0.x, r3.y - r0.y, r3.z - r0.z, r3.w - r0.w},
        {r3.x + r1.x, r3.y + r1.y, r3.z + r1.z, r3.w + r1.w}, {r3.x - r1.x, r3.y - r1.y, r3.z - r1.z, r3.w - r1.w},
        {r3.x + r2.x, r3.y + r2.y, r3.z + r2.z, r3.w + r2.w}, {r3.x - r2.x, r3.y - r2.y, r3.z - r2.z, r3.w - r2.w},
    };
    for (int i = 0; i < 6; ++i) {
        const float len = std::max(raw[i].xyz().magnitude(), 1e-20f);
        out[i] = {raw[i].xyz() / len, raw[i].w / len};
    }
}

bool sphereVisible(const Plane planes[6], Vec3 centre, float radius) {
    for (int i = 0; i < 6; ++i)
        if (planes[i].distance(centre) < -radius) return false;
    return true;
}

// The motion an animator's current state is drawn with; an unknown name poses
// as idle and is logged once.
Motion motionOf(const std::string& motion) {
    bool known = true;
    const Motion m = motionNamed(motion, &known);
    if (!known) Log::once("motion:" + motion, "GlRenderer: no motion '" + motion + "'; posed as idle");
    return m;
}

// The pose as the vertex shader takes it: the turns a whole instance shares as cosine
// and sine (worked out here once, not at every vertex), the limbs' angles as they are.
// Where writePose puts the sines of the whole body's fall and roll.
constexpr int kPoseFallSine = 11, kPoseRollSine = 13;

void writePose(Instance& d, const Pose& p) {
    const float values[20] = {p.armL,          p.armR,          p.legL,          p.legR,
                              std::cos(p.weapon), std::sin(p.weapon), std::cos(p.lean), std::sin(p.lean),
                              std::cos(p.twist), std::sin(p.twist), std::cos(p.fall), std::sin(p.fall),
                              std::cos(p.roll),  std::sin(p.roll),  p.head,          p.bob,
                              p.lift.x,          p.lift.y,        p.lift.z,        p.reachR};
    std::memcpy(d.pose, values, sizeof d.pose);
}

// Whether an instance's pose turns its whole body (a fall, a roll): its sprite, a picture of
// it standing, would not show that.
bool wholeBodyTurned(const Instance& d) {
    return d.params[0] >= -0.5f && (d.pose[kPoseFallSine] != 0.f || d.pose[kPoseRollSine] != 0.f);
}

// The model matrix of sprite heading k: turned k eighths about the vertical.
Mat4 spriteHeading(int k) {
    return Mat4::rotation(Quat::angleAxis(360.f * static_cast<float>(k) / kSpriteTurns, Vec3::up()));
}

// The component of exactly type T (a final class) among `object`'s live ones, or null.
// Collecting a frame asks this of every component of every object (100,000 and more in a
// mass battle): a type comparison is far cheaper there than getComponent's dynamic_cast.
template <typename T>
const T* componentOf(const GameObject& object) {
    static_assert(std::is_final_v<T>);
    for (const auto& c : object.components())
        if (typeid(*c) == typeid(T) && c->alive()) return static_cast<const T*>(c.get());
    return nullptr;
}

const Animator* animatorOf(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (const auto* a = componentOf<Animator>(t->gameObject())) return a;
    return nullptr;
}

Vec3 rgb(Color c) { return {c.r, c.g, c.b}; }

// Content values in 0..1, with NaN read as 0 (std::clamp lets NaN through).
float unitRange(float v) { return v >= 0.f ? (v <= 1.f ? v : 1.f) : 0.f; }

std::uint8_t unorm8(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// Drops the alpha bytes of one row of `count` RGBA pixels. The loop vectorises
// into byte shuffles where the CPU has them (SSSE3), three times faster than
// plain SSE2 on a 4K screenshot; the resolver picks the version at load time.
// ThreadSanitizer builds leave it out: its runtime is not up yet when the
// resolver runs at load, and the process crashes before main.
#if defined(__x86_64__) && defined(__linux__) && (defined(__GNUC__) || defined(__clang__)) && \
    !defined(CLASHFIELD_NO_TARGET_CLONES)
__attribute__((target_clones("ssse3", "default")))
#endif
void rgbaRowToRgb(const std::uint8_t* __restrict src, std::uint8_t* __restrict dst, int count) {
    for (int x = 0; x < count; ++x, src += 4, dst += 3) {
        dst[0] = src[0];
        dst[1] = src[1];
        dst[2] = src[2];
    }
}

float det3(const Mat4& m) {
    return m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
           m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
           m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
}

struct SceneProgram {
    GLuint id = 0;
    GLint viewProj, pivots, sunDir, sunColor, ambientSky, ambientGround, cameraPos, fogColor, fogStart, fogEnd, shadows,
        shadowMap, shadowMatrix, shadowWorldTexel, shadowCentre, shadowRadius, blend;
    void locate() {
        auto u = [&](const char* n) { return glGetUniformLocation(id, n); };
        viewProj = u("uViewProj");
        pivots = u("uPivots");
        sunDir = u("uSunDir");
        sunColor = u("uSunColor");
        ambientSky = u("uAmbientSky");
        ambientGround = u("uAmbientGround");
        cameraPos = u("uCameraPos");
        fogColor = u("uFogColor");
        fogStart = u("uFogStart");
        fogEnd = u("uFogEnd");
        shadows = u("uShadows");
        shadowMap = u("uShadowMap");
        shadowMatrix = u("uShadowMatrix");
        shadowWorldTexel = u("uShadowWorldTexel");
        shadowCentre = u("uShadowCentre");
        shadowRadius = u("uShadowRadius");
        blend = u("uBlend");
    }
};

// The sun and sky a frame is lit by, from the scene's Light or the defaults.
struct Lighting {
    Vec3 toSun;
    Vec3 sunColor;
    Vec3 ambientSky, ambientGround;
    Vec3 sky, horizon;
    bool shadows = true;
    float shadowDistance = 80.f;
};

Lighting lightingOf(const Light* light) {
    Lighting l;
    const Light defaults;
    const Light& src = light ? *light : defaults;
    // Without a Light the sun stands high behind the usual battle view, a little to the left.
    Vec3 travel = light ? light->transform().forward() : Vec3{0.35f, -0.8f, 0.5f};
    if (travel.sqrMagnitude() < 1e-12f) travel = Vec3{0.f, -1.f, 0.f};
    l.toSun = -travel.normalized();
    const float intensity = src.intensity >= 0.f ? src.intensity : 0.f;
    l.sunColor = rgb(src.color) * intensity;
    l.ambientSky = rgb(src.ambientColor);
    // Ground bounce: a darker, warmer share of the sky light.
    l.ambientGround = scale(rgb(src.ambientColor), Vec3{0.62f, 0.58f, 0.5f});
    l.sky = rgb(src.skyColor);
    l.horizon = rgb(src.horizonColor);
    l.shadows = src.shadows;
    l.shadowDistance = src.shadowDistance > 0.f ? src.shadowDistance : 80.f;
    return l;
}

}  // namespace

// What a frame draws, taken from the engine as plain data: the camera's pose and lens,
// the light, the blur and every mesh instance. Drawing it reads nothing else of the engine.
struct ScenePicture::Data {
    bool valid = false;
    // The meshes named, each once, with the first object seen naming it (for the log).
    std::vector<std::string> meshNames, meshOwners;
    std::unordered_map<std::string, std::uint32_t> meshIndex;
    Camera::DrawnPose camera;
    Mat4 projection;
    float blurRadius = 0.f;
    Lighting lighting;
    std::size_t meshRenderers = 0;  // every enabled one, drawn or not (they set the crowd's level of detail)
    std::vector<DrawItem> items;
};

struct GlRenderer::Impl {
    using Picture = ScenePicture::Data;
    std::shared_ptr<const MeshLibrary> library;
    // Opaque faces are lit a face at a time (faceLit), blended effects a pixel at a time (scene).
    SceneProgram scene, faceLit;
    // Face-lit variants: [0] unposed, [1] unposed without the shadow lookup, [2] posed
    // without it (faceLit itself is posed, with the lookup), [3] unposed without it, the
    // colour worked out a vertex (for levels with flatFaces), [4] the same with the lookup.
    SceneProgram faceLitVariants[5];
    GLuint shadowProgram = 0;
    GLuint stillShadowProgram = 0;  // the shadow pass for unposed meshes
    GLint stillShadowViewProj = -1;
    gl::ShadowReach shadowReach;
    GLuint glowProgram = 0;
    GLint glowViewProj = -1, glowPivots = -1, glowCameraPos = -1, glowFogStart = -1, glowFogEnd = -1;
    GLint shadowViewProj = -1, shadowPivots = -1;
    GLuint skyProgram = 0, blurProgram = 0, copyProgram = 0;
    GLuint spriteProgram = 0, spriteVao = 0, bakeBuffer = 0;
    GLint spriteViewProj = -1, spriteRight = -1, spriteUp = -1, spriteCameraPos = -1, spriteCentre = -1, spriteHalfSize = -1,
          spriteTurns = -1, spriteFogColor = -1, spriteFogStart = -1, spriteFogEnd = -1, spriteAtlasUnit = -1;
    bool spritesOn = true;
    GLint skyForward, skyRight, skyUp, skySky, skyHorizon, skySunDir, skySunColor;
    GLint blurSource, blurStep, copySource;
    GLuint emptyVao = 0;
    GLuint instanceBuffer = 0;
    std::size_t instanceCapacity = 0;

    GLuint shadowFbo = 0, shadowTexture = 0;
    int shadowSize = 1024;
    int shadowAllocated = 0;
    int shadowFailed = 0;

    std::unique_ptr<GlTarget> sceneScratch, blurA, blurB;
    std::unique_ptr<GlTarget> scaled;  // the scene at the render scale, before it is stretched to the window
    float renderScale = 1.f;
    bool shadowsAllowed = true;
    float lodDistance = 1.f;

    std::map<std::string, GpuMesh, std::less<>> meshes;
    std::vector<TransparentItem> transparents;
    std::vector<Instance> staging;
    Picture scratch;                   // a picture drawn as soon as it is taken (render, renderToScreen)
    std::vector<GpuMesh*> drawnMeshes;  // the drawn picture's meshes, by its index; null: not drawn
    std::vector<std::uint8_t> readback;
    std::uint64_t frame = 0;
    RenderStats stats;
    bool inShadowPass = false;

    ~Impl() {
        for (auto& [name, g] : meshes) release(g);
        GLuint programs[] = {scene.id,      faceLit.id,  shadowProgram, glowProgram, skyProgram,
                             blurProgram,   copyProgram, stillShadowProgram, faceLitVariants[0].id,
                             faceLitVariants[1].id, faceLitVariants[2].id, faceLitVariants[3].id,
                             faceLitVariants[4].id, spriteProgram};
        for (GLuint p : programs)
            if (p) glDeleteProgram(p);
        if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
        if (spriteVao) glDeleteVertexArrays(1, &spriteVao);
        if (bakeBuffer) glDeleteBuffers(1, &bakeBuffer);
        if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
        if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
        if (shadowTexture) glDeleteTextures(1, &shadowTexture);
    }

    static void release(GpuMesh& g) {
        for (GpuLevel& l : g.levels) {
            if (l.vao) glDeleteVertexArrays(1, &l.vao);
            if (l.vbo) glDeleteBuffers(1, &l.vbo);
            if (l.ibo) glDeleteBuffers(1, &l.ibo);
            l.vao = l.vbo = l.ibo = 0;
            l.indexCount = 0;
        }
        g.levelCount = 1;
        for (int& l : g.drawnLevel) l = 0;
        g.spriteAtlas.reset();
    }

    bool build(std::string& error) {
        scene.id = gl::buildProgram(gl::sceneVertexShader(false).c_str(), gl::kSceneFragmentShader, error);
        if (!scene.id) return false;
        scene.locate();
        faceLit.id = gl::buildProgram(gl::sceneVertexShader(false, true).c_str(), gl::kFaceLitFragmentShader, error);
        if (!faceLit.id) return false;
        faceLit.locate();
        const struct {
            bool posed, lookup, vertexColour;
        } variants[5] = {{false, true, false}, {false, false, false}, {true, false, false}, {false, false, true},
                         {false, true, true}};
        for (int v = 0; v < 5; ++v) {
            SceneProgram& p = faceLitVariants[v];
            const char* fragment = variants[v].vertexColour
                                       ? (variants[v].lookup ? gl::kVertexColourShadowedFragmentShader
                                                             : gl::kVertexColourFragmentShader)
                                   : variants[v].lookup ? gl::kFaceLitFragmentShader
                                                        : gl::kFaceLitUnshadowedFragmentShader;
            p.id = gl::buildProgram(
                gl::sceneVertexShader(false, true, variants[v].posed, variants[v].lookup, variants[v].vertexColour).c_str(),
                fragment, error);
            if (!p.id) return false;
            p.locate();
        }
        shadowProgram = gl::buildProgram(gl::sceneVertexShader(true).c_str(), gl::kShadowFragmentShader, error);
        if (!shadowProgram) return false;
        stillShadowProgram = gl::buildProgram(gl::sceneVertexShader(true, false, false).c_str(), gl::kShadowFragmentShader, error);
        if (!stillShadowProgram) return false;
        stillShadowViewProj = glGetUniformLocation(stillShadowProgram, "uViewProj");
        shadowViewProj = glGetUniformLocation(shadowProgram, "uViewProj");
        glowProgram = gl::buildProgram(gl::sceneVertexShader(false).c_str(), gl::kGlowFragmentShader, error);
        if (!glowProgram) return false;
        glowViewProj = glGetUniformLocation(glowProgram, "uViewProj");
        glowPivots = glGetUniformLocation(glowProgram, "uPivots");
        glowCameraPos = glGetUniformLocation(glowProgram, "uCameraPos");
        glowFogStart = glGetUniformLocation(glowProgram, "uFogStart");
        glowFogEnd = glGetUniformLocation(glowProgram, "uFogEnd");
        shadowPivots = glGetUniformLocation(shadowProgram, "uPivots");
        spriteProgram = gl::buildProgram(gl::kSpriteVertexShader, gl::kSpriteFragmentShader, error);
        if (!spriteProgram) return false;
        {
            auto u = [&](const char* n) { return glGetUniformLocation(spriteProgram, n); };
            spriteViewProj = u("uViewProj");
            spriteRight = u("uCameraRight");
            spriteUp = u("uCameraUp");
            spriteCameraPos = u("uCameraPos");
            spriteCentre = u("uCentre");
            spriteHalfSize = u("uHalfSize");
            spriteTurns = u("uTurns");
            spriteFogColor = u("uFogColor");
            spriteFogStart = u("uFogStart");
            spriteFogEnd = u("uFogEnd");
            spriteAtlasUnit = u("uAtlas");
        }
        glGenVertexArrays(1, &spriteVao);
        glBindVertexArray(spriteVao);
        for (GLuint a = 4; a <= 14; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        glBindVertexArray(0);
        // The figure turned to each heading, standing, untinted: what every atlas is baked from.
        Instance turned[kSpriteTurns] = {};
        for (int k = 0; k < kSpriteTurns; ++k) {
            std::memcpy(turned[k].model, spriteHeading(k).data(), sizeof turned[k].model);
            for (float& t : turned[k].tint) t = 1.f;
            turned[k].params[0] = -1.f;
        }
        glGenBuffers(1, &bakeBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, bakeBuffer);
        glBufferData(GL_ARRAY_BUFFER, sizeof turned, turned, GL_STATIC_DRAW);
        skyProgram = gl::buildProgram(gl::kFullscreenVertexShader, gl::kSkyFragmentShader, error);
        if (!skyProgram) return false;
        auto su = [&](const char* n) { return glGetUniformLocation(skyProgram, n); };
        skyForward = su("uForward");
        skyRight = su("uRight");
        skyUp = su("uUp");
        skySky = su("uSky");
        skyHorizon = su("uHorizon");
        skySunDir = su("uSunDir");
        skySunColor = su("uSunColor");
        blurProgram = gl::buildProgram(gl::kFullscreenVertexShader, gl::kBlurFragmentShader, error);
        if (!blurProgram) return false;
        blurSource = glGetUniformLocation(blurProgram, "uSource");
        blurStep = glGetUniformLocation(blurProgram, "uStep");
        copyProgram = gl::buildProgram(gl::kFullscreenVertexShader, gl::kCopyFragmentShader, error);
        if (!copyProgram) return false;
        copySource = glGetUniformLocation(copyProgram, "uSource");
        glGenVertexArrays(1, &emptyVao);
        glGenBuffers(1, &instanceBuffer);
        return true;
    }

    // --- meshes ----------------------------------------------------------------

    // The uploaded mesh `name`, refreshed once a frame from the library; null when
    // the library has no such mesh.
    GpuMesh* meshFor(const std::string& name, const std::string& owner) {
        auto it = meshes.find(name);
        if (it == meshes.end()) {
            it = meshes.emplace(name, GpuMesh{}).first;
            it->second.name = &it->first;
        }
        GpuMesh& g = it->second;
        if (g.checkedFrame != frame) {
            g.checkedFrame = frame;
            const std::uint64_t rev = library->revision(name);
            if (rev == 0) {
                if (g.present) release(g);
                g.present = false;
                g.revision = 0;
            } else if (rev != g.revision) {
                upload(g, *library->find(name));
                g.revision = rev;
                g.present = true;
            }
        }
        if (!g.present) {
            Log::once("GlRenderer.mesh:" + owner + ":" + name,
                      "GlRenderer: MeshRenderer on '" + owner + "' names mesh '" + name +
                          "', which the mesh library does not have; it is not drawn");
            return nullptr;
        }
        return g.levels[0].indexCount > 0 ? &g : nullptr;
    }

    // Uploads `mesh` as level 0 of `g` and, for meshes worth it, its coarser levels.
    void upload(GpuMesh& g, const Mesh& mesh) {
        uploadLevel(g.levels[0], mesh);
        const Vec3 lo = mesh.boundsMin(), hi = mesh.boundsMax();
        g.centre = (lo + hi) * 0.5f;
        g.halfExtent = (hi - lo) * 0.5f;
        g.radius = g.halfExtent.magnitude();
        g.chunks.clear();
        if (mesh.triangleCount() >= gl::kChunkMinTriangles && g.radius >= gl::kChunkMinRadius) {
            // Level 0's triangles again, chunk by chunk.
            std::vector<std::uint32_t> order;
            g.chunks = gl::chunkMesh(mesh, gl::kChunksPerSide, order);
            if (!g.chunks.empty()) {
                glBindVertexArray(g.levels[0].vao);
                glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.levels[0].ibo);
                glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(order.size() * sizeof(std::uint32_t)),
                             order.data(), GL_STATIC_DRAW);
                glBindVertexArray(0);
            }
        }
        for (int p = 0; p < kMeshPartCount; ++p) {
            g.pivots[p * 3] = mesh.pivots[p].x;
            g.pivots[p * 3 + 1] = mesh.pivots[p].y;
            g.pivots[p * 3 + 2] = mesh.pivots[p].z;
        }
        g.levelCount = 1;
        for (int& l : g.drawnLevel) l = 0;
        g.levelsMade = false;
    }

    // Makes the coarser levels of the mesh named `name` the first time something asks for them.
    void ensureLevels(GpuMesh& g) {
        if (g.levelsMade) return;
        if (const Mesh* source = library->find(*g.name)) makeLevels(g, *source);
    }

    // Makes and uploads the coarser levels of `g` from `mesh`, once.
    void makeLevels(GpuMesh& g, const Mesh& mesh) {
        g.levelsMade = true;
        std::size_t triangles = mesh.triangleCount();
        if (triangles < kLodMinTriangles) return;
        const bool figure = std::ranges::any_of(mesh.parts, [&](std::uint8_t p) { return p != mesh.parts.front(); });
        g.figure = figure;
        for (int l = 1; l < kLodLevels; ++l) {
            Mesh coarser = simplifiedMesh(mesh, kLodCellShare[l] * g.radius);
            if (!coarser.empty() && static_cast<float>(coarser.triangleCount()) <= kLodMinSaving * static_cast<float>(triangles)) {
                triangles = coarser.triangleCount();
                // A figure at its coarsest is a few pixels tall, and in a mass battle thousands
                // of them are most of the vertices shaded: there they share corners.
                if (figure && l == kLodLevels - 1) coarser = withSharedCorners(coarser);
                uploadLevel(g.levels[g.levelCount], coarser);
                ++g.levelCount;
            }
            g.drawnLevel[l] = g.levelCount - 1;
        }
    }

    void uploadLevel(GpuLevel& g, const Mesh& mesh) {
        std::vector<Vertex> vertices(mesh.vertexCount());
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            Vertex& v = vertices[i];
            const Vec3 p = mesh.positions[i], n = mesh.normals[i];
            const Color c = mesh.colors[i];
            v = Vertex{{p.x, p.y, p.z}, {n.x, n.y, n.z}, {unorm8(c.r), unorm8(c.g), unorm8(c.b), unorm8(c.a)},
                       mesh.parts[i], {0, 0, 0}};
        }
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
        }
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 1, GL_UNSIGNED_BYTE, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, part)));
        for (GLuint a = 4; a <= 14; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        glBindVertexArray(0);
        g.indexCount = static_cast<GLsizei>(mesh.indices.size());
        g.flatFaces = hasFlatFaces(mesh);
    }

    // Points the instance attributes of `g`'s VAO at `first` in the instance buffer.
    void bindInstances(const GpuLevel& g, std::size_t first) { bindInstances(g.vao, first, instanceBuffer); }
    void bindInstances(GLuint vao, std::size_t first, GLuint buffer) {
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        const auto stride = static_cast<GLsizei>(sizeof(Instance));
        const std::size_t base = first * sizeof(Instance);
        for (GLuint c = 0; c < 4; ++c)
            glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(base + offsetof(Instance, model) + c * 16));
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(Instance, tint)));
        glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(Instance, params)));
        for (GLuint c = 0; c < 5; ++c)
            glVertexAttribPointer(10 + c, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(base + offsetof(Instance, pose) + c * 16));
    }

    void drawInstances(const GpuMesh& mesh, const GpuLevel& g, std::size_t first, std::size_t count, GLint pivotsLocation) {
        if (count == 0) return;
        bindInstances(g, first);
        glUniform3fv(pivotsLocation, kMeshPartCount, mesh.pivots);
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
        ++stats.drawCalls;
        (inShadowPass ? stats.shadowTriangles : stats.triangles) += static_cast<long long>(count) * (g.indexCount / 3);
    }

    // Draws indices `first`..`first + count` of level 0 of `mesh` for its one instance at `instance`.
    void drawIndexRange(const GpuLevel& g, std::size_t instance, std::uint32_t first, std::uint32_t count) {
        if (count == 0) return;
        bindInstances(g, instance);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(static_cast<std::size_t>(first) * sizeof(std::uint32_t)), 1);
        ++stats.drawCalls;
        stats.triangles += count / 3;
    }

    void drawFullscreen() {
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.drawCalls;
    }

    // --- shadow map ------------------------------------------------------------

    bool ensureShadowMap() {
        if (shadowFbo && shadowAllocated == shadowSize) return true;
        if (shadowFailed == shadowSize) return false;  // tried this size already
        if (!shadowTexture) glGenTextures(1, &shadowTexture);
        if (!shadowFbo) glGenFramebuffers(1, &shadowFbo);
        gl::drainErrors();
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize, shadowSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
        const float border[4] = {1.f, 1.f, 1.f, 1.f};
        glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE && gl::drainErrors() == GL_NO_ERROR;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!ok) {
            shadowFailed = shadowSize;
            Log::once("GlRenderer.shadowMap", "GlRenderer: no shadow map of " + std::to_string(shadowSize) +
                                                  " texels could be made; drawing without shadows");
            return false;
        }
        shadowAllocated = shadowSize;
        return true;
    }

    struct ShadowSetup {
        bool on = false;
        Mat4 viewProj;
        Mat4 textureMatrix;
        Vec3 centre;
        float radius = 1.f;
        float worldTexel = 0.f;
        Plane planes[6];
    };

    // Fits an orthographic light view round the slice of the camera's view that
    // shadows reach, snapped to whole texels so shadows do not shimmer as the camera moves.
    ShadowSetup fitShadow(const Camera::DrawnPose& ct, const Mat4& proj, float aspect, const Lighting& light) {
        ShadowSetup s;
        const float tanHalf = 1.f / proj.at(1, 1);
        const float nearZ = -proj.at(2, 3) / (proj.at(2, 2) + 1.f);
        const float farZ = std::min(-proj.at(2, 3) / (proj.at(2, 2) - 1.f), light.shadowDistance);
        const Vec3 pos = ct.position, fwd = ct.forward(), right = ct.right(), up = ct.up();
        Vec3 corners[8];
        int k = 0;
        for (float z : {nearZ, std::max(farZ, nearZ + 0.01f)})
            for (float sy : {-1.f, 1.f})
                for (float sx : {-1.f, 1.f})
                    corners[k++] = pos + fwd * z + right * (sx * z * tanHalf * aspect) + up * (sy * z * tanHalf);
        Vec3 centre;
        for (const Vec3& c : corners) centre += c;
        centre = centre / 8.f;
        float radius = 0.f;
        for (const Vec3& c : corners) radius = std::max(radius, distance(c, centre));
        radius = std::ceil(radius);  // steady texel size while the camera turns
        const Vec3 travel = -light.toSun;
        const Quat rot = Quat::lookRotation(travel, std::fabs(travel.y) > 0.99f ? Vec3::forward() : Vec3::up());
        const Mat4 lightRot = Mat4::rotation(rot.inverse());
        Vec3 c = lightRot.transformPoint(centre);
        const float texel = 2.f * radius / static_cast<float>(shadowSize);
        c.x = std::floor(c.x / texel) * texel;
        c.y = std::floor(c.y / texel) * texel;
        // Casters up to 150 m towards the sun from the slice still shadow into it.
        const float zNear = c.z - radius - 150.f, zFar = c.z + radius;
        Mat4 ortho;
        ortho.at(0, 0) = 1.f / radius;
        ortho.at(0, 3) = -c.x / radius;
        ortho.at(1, 1) = 1.f / radius;
        ortho.at(1, 3) = -c.y / radius;
        ortho.at(2, 2) = 2.f / (zFar - zNear);
        ortho.at(2, 3) = -(zFar + zNear) / (zFar - zNear);
        s.viewProj = ortho * lightRot;
        Mat4 bias = Mat4::scale({0.5f, 0.5f, 0.5f});
        bias.at(0, 3) = bias.at(1, 3) = bias.at(2, 3) = 0.5f;
        s.textureMatrix = bias * s.viewProj;
        s.centre = centre;
        s.radius = radius;
        s.worldTexel = texel;
        frustumPlanes(s.viewProj, s.planes);
        s.on = true;
        return s;
    }

    // Draws the one instance of chunked, unposed `g`'s level 0 chunk by chunk: chunks out of
    // view are left out, chunks no shadow reaches are drawn without the shadow lookup, and
    // neighbours of one kind share a draw. `current` is the program in use, and stays so.
    void drawChunks(const GpuMesh& g, const Plane planes[6], const ShadowSetup& shadow, GLuint& current) {
        const GpuLevel& lv = g.levels[0];
        const Instance& inst = lv.lists[kMain].front();
        Mat4 model;
        std::memcpy(&model.at(0, 0), inst.model, sizeof inst.model);
        // A shadow's reach on the map, widened by the lookup's filter and the normal offset.
        const float margin = 3.f * shadow.worldTexel / std::max(shadow.radius, 1e-6f);
        int runKind = -1;  // 0 unshadowed, 1 with the lookup
        std::uint32_t runFirst = 0, runCount = 0;
        auto flush = [&] {
            if (runCount == 0) return;
            const SceneProgram& p = faceLitVariants[runKind == 1 ? (lv.flatFaces ? 4 : 0) : (lv.flatFaces ? 3 : 1)];
            if (current != p.id) glUseProgram(current = p.id);
            drawIndexRange(lv, lv.offsets[kMain], runFirst, runCount);
            runCount = 0;
        };
        for (const gl::MeshChunk& c : g.chunks) {
            Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
            float mx0 = 1e30f, my0 = 1e30f, mx1 = -1e30f, my1 = -1e30f;
            for (int k = 0; k < 8; ++k) {
                const Vec3 corner{(k & 1) ? c.hi.x : c.lo.x, (k & 2) ? c.hi.y : c.lo.y, (k & 4) ? c.hi.z : c.lo.z};
                const Vec3 w = model.transformPoint(corner);
                lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
                hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
                if (shadow.on) {
                    const Vec3 m = shadow.viewProj.transformPoint(w);
                    mx0 = std::min(mx0, m.x), my0 = std::min(my0, m.y), mx1 = std::max(mx1, m.x), my1 = std::max(my1, m.y);
                }
            }
            const bool visible = sphereVisible(planes, (lo + hi) * 0.5f, ((hi - lo) * 0.5f).magnitude());
            const int kind = !visible ? -1
                             : shadow.on && shadowReach.reaches(mx0 - margin, my0 - margin, mx1 + margin, my1 + margin)
                                 ? 1
                                 : 0;
            if (kind != runKind || (runCount > 0 && runFirst + runCount != c.firstIndex)) {
                flush();
                runKind = kind;
                runFirst = c.firstIndex;
            }
            if (kind >= 0) runCount += c.indexCount;
        }
        flush();
    }

    // --- the frame ---------------------------------------------------------------

    // Copies what `camera` sees out of its engine into `p`; the only part of a frame that
    // reads the engine. No GL and nothing of the renderer's: any thread that may read the
    // engine can run it while the renderer draws another picture.
    static void gather(const Camera& camera, Picture& p) {
        p.valid = true;
        Engine& engine = camera.engine();
        p.projection = camera.projectionMatrix();
        p.camera = camera.drawnPose();
        const BlurEffect* blur = camera.gameObject().getComponent<BlurEffect>();
        p.blurRadius = blur && blur->enabled() ? std::clamp(blur->radius, 0.f, 64.f) : 0.f;
        const float between = engine.time().interpolation();
        const Light* light = nullptr;
        p.items.clear();
        p.meshNames.clear();
        p.meshOwners.clear();
        p.meshIndex.clear();
        p.meshRenderers = 0;
        const std::string* lastName = nullptr;
        std::uint32_t lastIndex = 0;
        for (GameObject* o : engine.allObjects()) {
            if (!o->activeInHierarchy()) continue;
            for (const auto& c : o->components()) {
                static_assert(std::is_final_v<MeshRenderer>);
                if (typeid(*c) != typeid(MeshRenderer)) continue;
                const auto* mr = static_cast<const MeshRenderer*>(c.get());
                if (!mr->alive() || !mr->enabled()) continue;
                ++p.meshRenderers;
                // Units of a kind follow one another: the last mesh named is most often the next one.
                if (!lastName || *lastName != mr->mesh) {
                    auto [it, added] = p.meshIndex.try_emplace(mr->mesh, static_cast<std::uint32_t>(p.meshNames.size()));
                    if (added) {
                        p.meshNames.push_back(mr->mesh);
                        p.meshOwners.push_back(o->name());
                    }
                    lastName = &it->first;
                    lastIndex = it->second;
                }
                DrawItem& d = p.items.emplace_back();
                d.mesh = lastIndex;
                d.pose = o->transform().interpolatedPose(between);
                d.color = mr->color;
                d.alpha = mr->transparent ? unitRange(mr->alpha) * unitRange(mr->color.a) : 1.f;
                d.emissive = unitRange(mr->emissive);
                if (const Animator* animator = animatorOf(*o)) {
                    d.motion = static_cast<float>(motionOf(animator->currentMotion()));
                    d.motionTime = animator->normalizedTime();
                } else {
                    d.motion = -1.f;
                    d.motionTime = 0.f;
                }
                d.transparent = mr->transparent;
                d.additive = mr->additive;
                d.castShadows = mr->castShadows;
            }
            if (!light)
                if (const auto* l = componentOf<Light>(*o); l && l->enabled()) light = l;
        }
        p.lighting = lightingOf(light);
    }

    void draw(const Picture& picture, GLuint destination, int width, int height) {
        stats = {};
        ++frame;
        if (width < 1 || height < 1 || !picture.valid) return;
        const float aspect = static_cast<float>(width) / static_cast<float>(height);
        // The target's size stands in for the camera's viewport, so only the aspect changes.
        Mat4 proj = picture.projection;
        proj.at(0, 0) = proj.at(1, 1) / aspect;
        const Camera::DrawnPose& ct = picture.camera;
        const Mat4 viewProj = proj * Camera::viewMatrix(ct);
        Plane planes[6];
        frustumPlanes(viewProj, planes);
        const Vec3 cameraPos = ct.position, cameraFwd = ct.forward();
        const float farZ = -proj.at(2, 3) / (proj.at(2, 2) - 1.f);

        const Lighting& lighting = picture.lighting;
        ShadowSetup shadow;
        if (shadowsAllowed && lighting.shadows && lighting.sunColor.sqrMagnitude() > 0.f && ensureShadowMap())
            shadow = fitShadow(ct, proj, aspect, lighting);

        // A crowd past kLodCrowd meshes is drawn as if on a smaller screen, so the triangles of
        // a mass battle grow with about the square root of its size instead of with it.
        const float crowd = std::sqrt(std::max(1.f, static_cast<float>(picture.meshRenderers) / kLodCrowd));
        drawnMeshes.resize(picture.meshNames.size());
        for (std::size_t i = 0; i < picture.meshNames.size(); ++i) drawnMeshes[i] = meshFor(picture.meshNames[i], picture.meshOwners[i]);
        const float screenPixelsPerMetre = 0.5f * static_cast<float>(height) * proj.at(1, 1);
        collect(picture.items, planes, shadow, cameraPos, cameraFwd, screenPixelsPerMetre / crowd, screenPixelsPerMetre);
        bakeSprites(ct, lighting, farZ);
        upload();

        if (shadow.on && stats.shadowCasters > 0) shadowPass(shadow);
        else shadow.on = false;

        const float blurRadius = picture.blurRadius;
        GLuint sceneFbo = destination;
        if (blurRadius > 0.f && ensureBlurTargets(width, height)) sceneFbo = sceneScratch->framebuffer();
        else if (blurRadius > 0.f) Log::once("GlRenderer.blur", "GlRenderer: no room for the blur's pictures; drawing sharp");

        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
        glViewport(0, 0, width, height);
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glClearColor(lighting.horizon.x, lighting.horizon.y, lighting.horizon.z, 1.f);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDisable(GL_BLEND);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);  // see Mesh.h: fronts wind clockwise in our left-handed axes

        setSceneUniforms(scene, viewProj, lighting, cameraPos, farZ, shadow);
        for (const SceneProgram& p : faceLitVariants) setSceneUniforms(p, viewProj, lighting, cameraPos, farZ, shadow);
        setSceneUniforms(faceLit, viewProj, lighting, cameraPos, farZ, shadow);
        GLuint current = faceLit.id;
        for (GpuMesh* mesh : drawOrder()) {
            GpuMesh& g = *mesh;
            // Unposed meshes skip the pose's turns; without shadows nothing needs the lookup.
            const SceneProgram& lit = g.posed ? (shadow.on ? faceLit : faceLitVariants[2])
                                              : faceLitVariants[shadow.on ? 0 : 1];
            const SceneProgram& flatLit = g.posed ? lit : faceLitVariants[shadow.on ? 4 : 3];
            for (int l = 0; l < g.levelCount; ++l) {
                GpuLevel& lv = g.levels[l];
                if (l == 0 && !g.posed && !g.chunks.empty() && lv.lists[kMain].size() == 1 && lv.lists[kMirrored].empty()) {
                    drawChunks(g, planes, shadow, current);
                    continue;
                }
                const SceneProgram& p = lv.flatFaces ? flatLit : lit;
                if (current != p.id) glUseProgram(current = p.id);
                drawInstances(g, lv, lv.offsets[kMain], lv.lists[kMain].size(), p.pivots);
                if (!lv.lists[kMirrored].empty()) {
                    glFrontFace(GL_CCW);
                    drawInstances(g, lv, lv.offsets[kMirrored], lv.lists[kMirrored].size(), p.pivots);
                    glFrontFace(GL_CW);
                }
            }
        }

        drawSprites(viewProj, ct, lighting, farZ);
        drawSky(ct, proj, aspect, lighting);
        drawTransparents(viewProj, cameraPos, farZ);

        if (sceneFbo != destination) applyBlur(destination, width, height, blurRadius);
        glBindVertexArray(0);
        glUseProgram(0);
    }

    // Sorts this frame's instances into per-mesh, per-level lists. `pixelsPerMetre`: pixels
    // one metre spans at one metre's distance, which with the distance picks the level.
    void collect(const std::vector<DrawItem>& items, const Plane planes[6], const ShadowSetup& shadow, Vec3 cameraPos,
                 Vec3 cameraFwd, float pixelsPerMetre, float screenPixelsPerMetre) {
        for (auto& [name, g] : meshes) {
            for (GpuLevel& lv : g.levels)
                for (auto& list : lv.lists) list.clear();
            g.sprites.clear();
            g.drawnRadius = -1.f;
            g.posed = false;
        }
        transparents.clear();
        shadowReach.clear();
        for (const DrawItem& item : items) {
            const DrawItem* mr = &item;
            GpuMesh* g = drawnMeshes[mr->mesh];
            if (!g) continue;
            const Transform::Pose& t = mr->pose;
            const Vec3 s = t.scale;
            const Mat4 model = Mat4::trs(t.position, t.rotation, s);
            Instance d;
            std::memcpy(d.model, model.data(), sizeof d.model);
            const bool animator = mr->motion >= 0.f;
            if (animator) g->posed = true;
            d.tint[0] = mr->color.r;
            d.tint[1] = mr->color.g;
            d.tint[2] = mr->color.b;
            d.tint[3] = mr->alpha;
            if (animator) {
                const auto motion = static_cast<Motion>(static_cast<int>(mr->motion));
                const float time = mr->motionTime;
                d.params[0] = mr->motion;
                d.params[1] = time;
                writePose(d, poseAt(motion, time, poseVariant(model.at(0, 3), model.at(2, 3))));
            } else {
                d.params[0] = -1.f;
                d.params[1] = 0.f;
                writePose(d, Pose{});
            }
            d.params[2] = mr->emissive;
            d.params[3] = mr->castShadows ? 0.f : kNoShadowFlag;
            // Poses reach past the rest pose's bounds (raised arms, a fall).
            const float maxScale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
            const float radius = g->radius * maxScale * (animator ? 1.8f : 1.f);
            const Vec3 centre = model.transformPoint(g->centre);
            const bool visible = sphereVisible(planes, centre, radius);
            if (mr->transparent) {
                if (visible) transparents.push_back({dot(centre - cameraPos, cameraFwd), g, mr->additive, d});
                else ++stats.culled;
                continue;
            }
            const float away = distance(centre, cameraPos);
            const int wanted = lodLevelFor(g->radius * maxScale, away / lodDistance, pixelsPerMetre);
            if (visible) {
                if (wanted > 0) ensureLevels(*g);
                const int level = g->drawnLevel[wanted];
                // A sprite is never drawn larger than its picture: nearer, the mesh costs less than
                // the picture's pixels would.
                if (spritesOn && g->figure && wanted == kLodLevels - 1 && g->levelCount > 1 &&
                    g->radius * maxScale * screenPixelsPerMetre <= 0.5f * kSpriteCellPixels * away &&
                    det3(model) > 0.f && !wholeBodyTurned(d)) {
                    g->sprites.push_back(d);
                    ++stats.sprites;
                } else {
                    g->levels[level].lists[det3(model) < 0.f ? kMirrored : kMain].push_back(d);
                    g->drawnRadius = std::max(g->drawnRadius, g->radius * maxScale);
                }
                ++stats.levelInstances[level];
            } else {
                ++stats.culled;
            }
            // A shadow is a soft dark shape on the ground: the coarsest level casts it, and only
            // for what is drawn at kLodLastShadowLevel or finer. A thing far enough off to be
            // drawn coarser would cast a smudge a few pixels across, while in a mass battle
            // those far ones are most of the shadow map's triangles.
            if (shadow.on && mr->castShadows && wanted <= kLodLastShadowLevel && sphereVisible(shadow.planes, centre, radius)) {
                ensureLevels(*g);
                g->levels[g->levelCount - 1].lists[kShadow].push_back(d);
                // Map clip units are metres over the map's half side (the light view is orthographic).
                const Vec3 onMap = shadow.viewProj.transformPoint(centre);
                shadowReach.addCaster(onMap.x, onMap.y, radius / shadow.radius);
            }
        }
        fitDrawBudget();
        // Blended effects back to front; then the additive ones, whose sum is the same in any
        // order, grouped by mesh, so they cost one draw a mesh however many are in flight.
        std::stable_sort(transparents.begin(), transparents.end(), [](const TransparentItem& a, const TransparentItem& b) {
            if (a.additive != b.additive) return !a.additive;
            if (!a.additive) return a.depth > b.depth;
            if (isGlow(a) != isGlow(b)) return isGlow(a);
            return a.mesh < b.mesh;
        });
    }

    // The meshes with opaque instances this frame, small before large: units and props,
    // then the woods, then the ground under them all. The depth test then turns away most
    // of the ground's hidden pixels before they are shaded, which on a software rasteriser
    // is most of what scenery drawn over it would cost.
    std::vector<GpuMesh*> drawOrder() {
        std::vector<GpuMesh*> order;
        for (auto& [name, g] : meshes)
            if (g.present && g.drawnRadius >= 0.f) order.push_back(&g);
        std::stable_sort(order.begin(), order.end(),
                         [](const GpuMesh* a, const GpuMesh* b) { return a->drawnRadius < b->drawnRadius; });
        return order;
    }

    // Keeps the opaque passes within kOpaqueDrawBudget draw calls: while over it, the
    // instances of the mesh level with the fewest join the next coarser level of that mesh
    // (or, at the coarsest, the next finer one). Only a view of many kinds at many
    // distances at once comes near the budget.
    void fitDrawBudget() {
        int draws = 0;
        for (auto& [name, g] : meshes)
            for (int l = 0; l < g.levelCount; ++l)
                for (const auto& list : g.levels[l].lists) draws += list.empty() ? 0 : 1;
        while (draws > kOpaqueDrawBudget) {
            GpuMesh* best = nullptr;
            int bestLevel = 0, bestList = 0;
            std::size_t fewest = 0;
            for (auto& [name, g] : meshes) {
                if (g.levelCount < 2) continue;
                for (int l = 0; l < g.levelCount; ++l)
                    for (int k : {kMain, kMirrored}) {
                        const std::size_t n = g.levels[l].lists[k].size();
                        const int other = l + 1 < g.levelCount ? l + 1 : l - 1;
                        if (n == 0 || g.levels[other].lists[k].empty()) continue;
                        if (!best || n < fewest) best = &g, bestLevel = l, bestList = k, fewest = n;
                    }
            }
            if (!best) break;  // nothing left to merge: every mesh is one list a pass
            const int into = bestLevel + 1 < best->levelCount ? bestLevel + 1 : bestLevel - 1;
            auto& from = best->levels[bestLevel].lists[bestList];
            auto& to = best->levels[into].lists[bestList];
            to.insert(to.end(), from.begin(), from.end());
            stats.levelInstances[bestLevel] -= static_cast<int>(from.size());
            stats.levelInstances[into] += static_cast<int>(from.size());
            from.clear();
            --draws;
        }
    }

    void upload() {
        staging.clear();
        for (auto& [name, g] : meshes) {
            for (GpuLevel& lv : g.levels) {
                for (int l = 0; l < kListCount; ++l) {
                    lv.offsets[l] = staging.size();
                    staging.insert(staging.end(), lv.lists[l].begin(), lv.lists[l].end());
                }
                stats.instances += static_cast<int>(lv.lists[kMain].size() + lv.lists[kMirrored].size());
                stats.shadowCasters += static_cast<int>(lv.lists[kShadow].size());
            }
        }
        for (auto& [name, g] : meshes) {
            g.spriteOffset = staging.size();
            staging.insert(staging.end(), g.sprites.begin(), g.sprites.end());
            stats.instances += static_cast<int>(g.sprites.size());
        }
        for (const TransparentItem& t : transparents) staging.push_back(t.data);
        stats.instances += static_cast<int>(transparents.size());
        if (staging.empty()) return;
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        const std::size_t bytes = staging.size() * sizeof(Instance);
        // A fresh store each frame lets the driver keep drawing from the last one.
        if (bytes > instanceCapacity) instanceCapacity = std::max(bytes, instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), staging.data());
    }

    void shadowPass(const ShadowSetup& shadow) {
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glViewport(0, 0, shadowSize, shadowSize);
        glDepthMask(GL_TRUE);
        glClearDepth(1.0);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDisable(GL_BLEND);
        // Back faces only, pushed back a little: the lit front faces never shadow
        // themselves, and half the triangles are dropped before rasterising.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_FRONT);
        glFrontFace(GL_CW);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(2.f, 4.f);
        glUseProgram(stillShadowProgram);
        glUniformMatrix4fv(stillShadowViewProj, 1, GL_FALSE, shadow.viewProj.data());
        glUseProgram(shadowProgram);
        glUniformMatrix4fv(shadowViewProj, 1, GL_FALSE, shadow.viewProj.data());
        GLuint current = shadowProgram;
        inShadowPass = true;
        for (auto& [name, g] : meshes)
            if (g.present)
                for (const GpuLevel& lv : g.levels) {
                    if (lv.lists[kShadow].empty()) continue;
                    const GLuint wanted = g.posed ? shadowProgram : stillShadowProgram;
                    if (current != wanted) glUseProgram(current = wanted);
                    drawInstances(g, lv, lv.offsets[kShadow], lv.lists[kShadow].size(), g.posed ? shadowPivots : -1);
                }
        inShadowPass = false;
        glDisable(GL_POLYGON_OFFSET_FILL);
        glCullFace(GL_BACK);
    }

    // Binds `p` and sets what a frame lights its meshes with.
    void setSceneUniforms(const SceneProgram& p, const Mat4& viewProj, const Lighting& l, Vec3 cameraPos, float farZ, const ShadowSetup& shadow) {
        glUseProgram(p.id);
        glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, viewProj.data());
        glUniform3f(p.sunDir, l.toSun.x, l.toSun.y, l.toSun.z);
        glUniform3f(p.sunColor, l.sunColor.x, l.sunColor.y, l.sunColor.z);
        glUniform3f(p.ambientSky, l.ambientSky.x, l.ambientSky.y, l.ambientSky.z);
        glUniform3f(p.ambientGround, l.ambientGround.x, l.ambientGround.y, l.ambientGround.z);
        glUniform3f(p.cameraPos, cameraPos.x, cameraPos.y, cameraPos.z);
        glUniform3f(p.fogColor, l.horizon.x, l.horizon.y, l.horizon.z);
        // Haze only in the distance, so the battlefield itself stays crisp.
        const float fogEnd = std::min(farZ, kFogFarthest);
        glUniform1f(p.fogStart, fogEnd * kFogStartShare);
        glUniform1f(p.fogEnd, fogEnd);
        glUniform1i(p.shadows, shadow.on ? 1 : 0);
        glUniform1i(p.shadowMap, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, shadow.textureMatrix.data());
        glUniform1f(p.shadowWorldTexel, shadow.worldTexel);
        glUniform3f(p.shadowCentre, shadow.centre.x, shadow.centre.y, shadow.centre.z);
        glUniform1f(p.shadowRadius, shadow.radius);
        glUniform1i(p.blend, 0);
    }

    void drawSky(const Camera::DrawnPose& t, const Mat4& proj, float aspect, const Lighting& l) {
        const float tanHalf = 1.f / proj.at(1, 1);
        const Vec3 f = t.forward(), r = t.right() * (tanHalf * aspect), u = t.up() * tanHalf;
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glUseProgram(skyProgram);
        glUniform3f(skyForward, f.x, f.y, f.z);
        glUniform3f(skyRight, r.x, r.y, r.z);
        glUniform3f(skyUp, u.x, u.y, u.z);
        glUniform3f(skySky, l.sky.x, l.sky.y, l.sky.z);
        glUniform3f(skyHorizon, l.horizon.x, l.horizon.y, l.horizon.z);
        glUniform3f(skySunDir, l.toSun.x, l.toSun.y, l.toSun.z);
        glUniform3f(skySunColor, l.sunColor.x, l.sunColor.y, l.sunColor.z);
        drawFullscreen();
        glDepthFunc(GL_LESS);
    }

    // --- far figures as sprites -----------------------------------------------------

    static std::uint64_t lightingKey(const Lighting& l) {
        std::uint64_t h = 0xcbf29ce484222325ull;
        for (const Vec3& v : {l.toSun, l.sunColor, l.ambientSky, l.ambientGround})
            for (float f : {v.x, v.y, v.z}) {
                std::uint32_t b;
                std::memcpy(&b, &f, sizeof b);
                h = (h ^ b) * 0x100000001b3ull;
            }
        return h;
    }

    // Bakes the atlas of every figure drawn as sprites this frame whose atlas is missing or
    // was baked for another view or light: one cell a heading, the figure's finest level lit
    // as the scene is (no shadow, no haze) and seen along the camera's forward axis. A figure
    // whose atlas cannot be made is drawn at its coarsest level instead.
    void bakeSprites(const Camera::DrawnPose& ct, const Lighting& lighting, float farZ) {
        const Vec3 forward = ct.forward(), up = ct.up(), right = ct.right();
        const std::uint64_t light = lightingKey(lighting);
        bool bound = false;
        int bakes = 0;
        // This frame's sprites of `g` drawn as its coarsest level's mesh instead.
        auto asMeshes = [&](GpuMesh& g) {
            auto& coarsest = g.levels[g.levelCount - 1].lists[kMain];
            coarsest.insert(coarsest.end(), g.sprites.begin(), g.sprites.end());
            g.drawnRadius = std::max(g.drawnRadius, g.radius);
            stats.sprites -= static_cast<int>(g.sprites.size());
            g.sprites.clear();
        };
        for (auto& [name, g] : meshes) {
            if (g.sprites.empty()) continue;
            if (g.spriteAtlas && dot(g.spriteForward, forward) >= kSpriteRebakeCos && g.spriteLight == light) continue;
            if (bakes == kSpriteBakesPerFrame) {
                if (!g.spriteAtlas || g.spriteLight != light) asMeshes(g);  // its turn comes in a later frame
                continue;
            }
            ++bakes;
            if (!g.spriteAtlas) {
                std::string why;
                g.spriteAtlas = GlTarget::create(kSpriteTurns * kSpriteCellPixels, kSpriteCellPixels, true, why);
                if (!g.spriteAtlas) {
                    Log::once("GlRenderer.sprites", "GlRenderer: no room for a figure's sprites (" + why + "); drawing it whole");
                    asMeshes(g);
                    continue;
                }
                // Nearest texels: a sprite is drawn no larger than its picture, and each of its
                // pixels then costs one fetch, as crisp as a mesh's edge.
                glBindTexture(GL_TEXTURE_2D, g.spriteAtlas->colorTexture());
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
                glBindTexture(GL_TEXTURE_2D, 0);
            }
            if (!bound) {
                bound = true;
                glDisable(GL_SCISSOR_TEST);
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                glDepthMask(GL_TRUE);
                glEnable(GL_DEPTH_TEST);
                glDepthFunc(GL_LESS);
                glDisable(GL_BLEND);
                glDisable(GL_CULL_FACE);  // the pictures need no culling, whichever way faces wind
            }
            glBindFramebuffer(GL_FRAMEBUFFER, g.spriteAtlas->framebuffer());
            glViewport(0, 0, g.spriteAtlas->width(), g.spriteAtlas->height());
            glClearColor(0.f, 0.f, 0.f, 0.f);
            glClearDepth(1.0);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            const SceneProgram& p = faceLitVariants[1];  // unposed, no shadow lookup
            const float r = std::max(g.radius, 1e-3f);
            // A cell holds the bounds' box as seen at any heading: the sprites cover no more
            // of the screen than the figure may.
            float half[2] = {1e-3f, 1e-3f};
            for (int k = 0; k < kSpriteTurns; ++k) {
                const Mat4 model = spriteHeading(k);
                for (int corner = 0; corner < 8; ++corner) {
                    const Vec3 e{(corner & 1) ? g.halfExtent.x : -g.halfExtent.x, (corner & 2) ? g.halfExtent.y : -g.halfExtent.y,
                                 (corner & 4) ? g.halfExtent.z : -g.halfExtent.z};
                    const Vec3 d = model.transformPoint(g.centre + e) - model.transformPoint(g.centre);
                    half[0] = std::max(half[0], std::fabs(dot(d, right)));
                    half[1] = std::max(half[1], std::fabs(dot(d, up)));
                }
            }
            for (int k = 0; k < kSpriteTurns; ++k) {
                const Vec3 c = spriteHeading(k).transformPoint(g.centre);
                // Orthographic, along the camera's axes, the box above filling the cell.
                Mat4 view;
                const Vec3 rows[3] = {right / half[0], up / half[1], forward / (2.f * r)};
                for (int row = 0; row < 3; ++row) {
                    view.at(row, 0) = rows[row].x;
                    view.at(row, 1) = rows[row].y;
                    view.at(row, 2) = rows[row].z;
                    view.at(row, 3) = -dot(rows[row], c);
                }
                setSceneUniforms(p, view, lighting, c - forward * (4.f * r), farZ, ShadowSetup{});
                glUniform1f(p.fogStart, 1e9f);
                glUniform1f(p.fogEnd, 2e9f);
                glViewport(k * kSpriteCellPixels, 0, kSpriteCellPixels, kSpriteCellPixels);
                const GpuLevel& finest = g.levels[0];
                bindInstances(finest.vao, static_cast<std::size_t>(k), bakeBuffer);
                glUniform3fv(p.pivots, kMeshPartCount, g.pivots);
                glDrawElementsInstanced(GL_TRIANGLES, finest.indexCount, GL_UNSIGNED_INT, nullptr, 1);
            }
            g.spriteForward = forward;
            g.spriteLight = light;
            g.spriteHalf[0] = half[0];
            g.spriteHalf[1] = half[1];
        }
        if (bound) glEnable(GL_CULL_FACE);
    }

    void drawSprites(const Mat4& viewProj, const Camera::DrawnPose& ct, const Lighting& lighting, float farZ) {
        if (stats.sprites == 0) return;
        glUseProgram(spriteProgram);
        glUniformMatrix4fv(spriteViewProj, 1, GL_FALSE, viewProj.data());
        const Vec3 right = ct.right(), up = ct.up();
        glUniform3f(spriteRight, right.x, right.y, right.z);
        glUniform3f(spriteUp, up.x, up.y, up.z);
        glUniform3f(spriteCameraPos, ct.position.x, ct.position.y, ct.position.z);
        glUniform3f(spriteFogColor, lighting.horizon.x, lighting.horizon.y, lighting.horizon.z);
        const float fogEnd = std::min(farZ, kFogFarthest);
        glUniform1f(spriteFogStart, fogEnd * kFogStartShare);
        glUniform1f(spriteFogEnd, fogEnd);
        glUniform1f(spriteTurns, static_cast<float>(kSpriteTurns));
        glUniform1i(spriteAtlasUnit, 1);
        glActiveTexture(GL_TEXTURE1);
        glDisable(GL_CULL_FACE);
        for (auto& [name, g] : meshes) {
            if (g.sprites.empty()) continue;
            glBindTexture(GL_TEXTURE_2D, g.spriteAtlas->colorTexture());
            glUniform3f(spriteCentre, g.centre.x, g.centre.y, g.centre.z);
            glUniform2f(spriteHalfSize, g.spriteHalf[0], g.spriteHalf[1]);
            bindInstances(spriteVao, g.spriteOffset, instanceBuffer);
            glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(g.sprites.size()));
            ++stats.drawCalls;
            stats.triangles += 2 * static_cast<long long>(g.sprites.size());
        }
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);
        glEnable(GL_CULL_FACE);
    }

    void drawTransparents(const Mat4& viewProj, Vec3 cameraPos, float farZ) {
        if (transparents.empty()) return;
        glUseProgram(glowProgram);
        glUniformMatrix4fv(glowViewProj, 1, GL_FALSE, viewProj.data());
        glUniform3f(glowCameraPos, cameraPos.x, cameraPos.y, cameraPos.z);
        const float fogEnd = std::min(farZ, kFogFarthest);
        glUniform1f(glowFogStart, fogEnd * kFogStartShare);
        glUniform1f(glowFogEnd, fogEnd);
        glUseProgram(scene.id);
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);  // effects are seen from every side
        std::size_t first = 0;
        const std::size_t base = staging.size() - transparents.size();
        bool glowing = false;
        while (first < transparents.size()) {
            // Neighbours in drawing order that share mesh, blending and shader draw together.
            const TransparentItem& head = transparents[first];
            std::size_t end = first + 1;
            while (end < transparents.size() && transparents[end].mesh == head.mesh &&
                   transparents[end].additive == head.additive && isGlow(transparents[end]) == isGlow(head))
                ++end;
            glBlendFunc(GL_SRC_ALPHA, head.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
            if (isGlow(head) != glowing) {
                glowing = isGlow(head);
                glUseProgram(glowing ? glowProgram : scene.id);
            }
            if (!glowing) glUniform1i(scene.blend, head.additive ? 2 : 1);
            drawInstances(*head.mesh, head.mesh->levels[0], base + first, end - first, glowing ? glowPivots : scene.pivots);
            first = end;
        }
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }

    // --- blur ----------------------------------------------------------------------

    bool ensureBlurTargets(int width, int height) {
        std::string why;
        if (!sceneScratch || sceneScratch->width() != width || sceneScratch->height() != height) {
            sceneScratch = GlTarget::create(width, height, true, why);
            blurA.reset();
            blurB.reset();
        }
        const int hw = std::max(1, width / 2), hh = std::max(1, height / 2);
        if (sceneScratch && !blurA) blurA = GlTarget::create(hw, hh, false, why);
        if (sceneScratch && !blurB) blurB = GlTarget::create(hw, hh, false, why);
        return sceneScratch && blurA && blurB;
    }

    void applyBlur(GLuint destination, int width, int height, float radius) {
        // Sigma in full-size pixels; two separable passes at half size, each of
        // nine taps spaced so the passes add up to that sigma.
        const float sigma = radius * static_cast<float>(height) / 720.f;
        const float spacing = std::max(sigma / (2.f * std::sqrt(2.f)), 0.5f);
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glUseProgram(blurProgram);
        glUniform1i(blurSource, 0);
        glActiveTexture(GL_TEXTURE0);
        glViewport(0, 0, blurA->width(), blurA->height());
        const float sx = spacing / static_cast<float>(width), sy = spacing / static_cast<float>(height);
        struct Pass {
            const GlTarget* from;
            const GlTarget* to;
            float x, y;
        };
        const Pass passes[] = {{sceneScratch.get(), blurA.get(), sx, 0.f},
                               {blurA.get(), blurB.get(), 0.f, sy},
                               {blurB.get(), blurA.get(), sx, 0.f},
                               {blurA.get(), blurB.get(), 0.f, sy}};
        for (const Pass& p : passes) {
            glBindFramebuffer(GL_FRAMEBUFFER, p.to->framebuffer());
            glBindTexture(GL_TEXTURE_2D, p.from->colorTexture());
            glUniform2f(blurStep, p.x, p.y);
            drawFullscreen();
        }
        glBindFramebuffer(GL_FRAMEBUFFER, destination);
        glViewport(0, 0, width, height);
        glUseProgram(copyProgram);
        glUniform1i(copySource, 0);
        glBindTexture(GL_TEXTURE_2D, blurB->colorTexture());
        drawFullscreen();
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
    }
};

std::unique_ptr<GlRenderer> GlRenderer::create(std::shared_ptr<const MeshLibrary> meshes) {
    std::string why;
    if (!gl::haveContext(why)) {
        Log::info("GlRenderer: cannot draw with OpenGL (" + why + ")");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    if (!impl->build(why)) {
        Log::info("GlRenderer: a shader did not build: " + why);
        return nullptr;
    }
    if (!meshes) {
        auto lib = std::make_shared<MeshLibrary>();
        lib->addPrimitives();
        meshes = std::move(lib);
    }
    impl->library = std::move(meshes);
    return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(impl)));
}

GlRenderer::GlRenderer(std::unique_ptr<Impl> impl) : m(std::move(impl)) {}

GlRenderer::~GlRenderer() = default;

std::unique_ptr<RenderTarget> GlRenderer::createTarget(int width, int height) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (width < 1 || height < 1 || width > kMaxTargetSize || height > kMaxTargetSize) {
        Log::info("Renderer: no render target of " + size + " pixels (each side must be 1.." +
                  std::to_string(kMaxTargetSize) + ")");
        return nullptr;
    }
    std::string why;
    auto t = GlTarget::create(width, height, true, why);
    if (!t) Log::info("Renderer: no render target of " + size + " pixels (" + why + ")");
    return t;
}

void GlRenderer::render(const Camera& camera, RenderTarget& target) {
    auto* t = dynamic_cast<GlTarget*>(&target);
    if (!t) {
        Log::once("GlRenderer.foreignTarget", "GlRenderer: asked to draw into a target it did not make; ignored");
        return;
    }
    m->gather(camera, m->scratch);
    m->draw(m->scratch, t->framebuffer(), t->width(), t->height());
}

void GlRenderer::renderToScreen(const Camera& camera, int width, int height) {
    if (width < 1 || height < 1) return;
    m->gather(camera, m->scratch);
    drawScaled(m->scratch, width, height);
}

void GlRenderer::collect(const Camera& camera, ScenePicture& into) { Impl::gather(camera, *into.m); }

void GlRenderer::drawToScreen(const ScenePicture& picture, int width, int height) {
    if (!picture.m->valid) {
        m->stats = {};
        return;
    }
    drawScaled(*picture.m, width, height);
}

ScenePicture::ScenePicture() : m(std::make_unique<Data>()) {}
ScenePicture::~ScenePicture() = default;
ScenePicture::ScenePicture(ScenePicture&&) noexcept = default;
ScenePicture& ScenePicture::operator=(ScenePicture&&) noexcept = default;
bool ScenePicture::empty() const { return !m->valid; }
void ScenePicture::clear() {
    m->valid = false;
    m->items.clear();
}

void GlRenderer::drawScaled(const ScenePicture::Data& picture, int width, int height) {
    if (width < 1 || height < 1) return;
    const int sw = std::max(1, static_cast<int>(std::lround(width * m->renderScale)));
    const int sh = std::max(1, static_cast<int>(std::lround(height * m->renderScale)));
    if (sw == width && sh == height) {
        m->draw(picture, 0, width, height);
        return;
    }
    if (!m->scaled || m->scaled->width() != sw || m->scaled->height() != sh) {
        std::string why;
        m->scaled = GlTarget::create(sw, sh, true, why);
        if (!m->scaled) {
            Log::once("GlRenderer.scaled", "GlRenderer: no room for the scaled scene (" + why + "); drawing at full size");
            m->draw(picture, 0, width, height);
            return;
        }
    }
    m->draw(picture, m->scaled->framebuffer(), sw, sh);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m->scaled->framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, sw, sh, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

RgbImage GlRenderer::readPixels(const RenderTarget& target) {
    const auto* t = dynamic_cast<const GlTarget*>(&target);
    if (!t) {
        Log::once("GlRenderer.foreignRead", "GlRenderer: asked to read a target it did not make; black picture");
        return RgbImage(target.width(), target.height());
    }
    const int w = t->width(), h = t->height();
    RgbImage image(w, h);
    // RGBA is the driver's fast path; dropping alpha on the CPU is cheaper than GL_RGB.
    m->readback.resize(static_cast<std::size_t>(w) * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t->framebuffer());
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, m->readback.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    for (int y = 0; y < h; ++y) {
        // GL rows start at the bottom; the picture's rows start at the top.
        rgbaRowToRgb(m->readback.data() + static_cast<std::size_t>(h - 1 - y) * w * 4,
                     image.pixels.data() + image.offset(0, y), w);
    }
    return image;
}

void GlRenderer::finish() { glFinish(); }

const RenderStats& GlRenderer::lastStats() const { return m->stats; }

const MeshLibrary& GlRenderer::meshes() const { return *m->library; }

void GlRenderer::setMeshes(std::shared_ptr<const MeshLibrary> meshes) {
    if (!meshes) return;
    m->library = std::move(meshes);
    // Names may now mean other meshes: check every one again on the next frame.
    for (auto& [name, g] : m->meshes) g.revision = 0;
}

void GlRenderer::setRenderScale(float scale) {
    // NaN reads as full size.
    m->renderScale = scale >= 0.25f ? std::min(scale, 1.f) : (scale < 0.25f ? 0.25f : 1.f);
}

float GlRenderer::renderScale() const { return m->renderScale; }

void GlRenderer::setShadowMapSize(int texels) { m->shadowSize = std::clamp(texels, 256, 8192); }

void GlRenderer::setShadows(bool on) { m->shadowsAllowed = on; }

void GlRenderer::setFarSprites(bool on) { m->spritesOn = on; }

void GlRenderer::setLodDistance(float scale) { m->lodDistance = std::isfinite(scale) ? std::clamp(scale, 0.25f, 4.f) : 1.f; }

}  // namespace cf
