#pragma once
// Private to platform/gl: GLSL 3.30 sources of the scene renderer.
#include <string>

namespace cf::gl {

// The pose state in an instance's state slot is a Motion's number (engine/render/Motion.h); -1 leaves the mesh unposed.

/// The instanced mesh vertex shader; `shadowPass` gives the depth-only variant, `faceLit`
/// the one that lights each face itself, for kFaceLitFragmentShader. Without `posed` the
/// instances' poses are ignored (for meshes no instance of which is posed: the same
/// picture, without the pose's turns a vertex); a face-lit shader without `shadowLookup`
/// pairs with kFaceLitUnshadowedFragmentShader. A face-lit shader with `vertexColour`
/// works out the whole colour a vertex, for kVertexColourFragmentShader (without the
/// lookup) or kVertexColourShadowedFragmentShader (with it): the same picture for meshes
/// whose faces each have one normal and one colour at all three corners.
std::string sceneVertexShader(bool shadowPass, bool faceLit = false, bool posed = true, bool shadowLookup = true,
                              bool vertexColour = false);
/// Lit a pixel at a time, faces seen from either side: for blended effects.
extern const char* const kSceneFragmentShader;
/// Opaque front faces, lit by the face-lit vertex shader.
extern const char* const kFaceLitFragmentShader;
/// Opaque front faces no shadow reaches, lit by the face-lit vertex shader without its shadow lookup.
extern const char* const kFaceLitUnshadowedFragmentShader;
/// Writes the colour the vertex-coloured face-lit vertex shader worked out.
extern const char* const kVertexColourFragmentShader;
extern const char* const kVertexColourShadowedFragmentShader;
extern const char* const kShadowFragmentShader;
/// Self-lit additive effects (spells, glows, heal light): colour and haze, no lighting.
extern const char* const kGlowFragmentShader;
/// Figures far off as sprites: one camera-facing square an instance (4 vertices, a strip,
/// no vertex buffer), with the instance attributes of the scene shader, showing the cell of
/// an atlas of the figure baked from its heading.
extern const char* const kSpriteVertexShader;
extern const char* const kSpriteFragmentShader;
/// A triangle covering the screen, with uv 0..1 and ndc -1..1; draw 3 vertices, no buffers.
extern const char* const kFullscreenVertexShader;
extern const char* const kSkyFragmentShader;
extern const char* const kBlurFragmentShader;
extern const char* const kCopyFragmentShader;

}  // namespace cf::gl
