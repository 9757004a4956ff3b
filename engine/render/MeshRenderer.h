#pragma once
// Draws a mesh of the renderer's MeshLibrary at its object's transform. The
// renderer batches every MeshRenderer showing the same mesh into one
// instanced draw, so the tint, glow and transparency below are per object
// and cost no extra draw call. An object with an Animator (on itself or a
// parent) is posed by that animator's state.
#include <string>

#include "engine/scene/Component.h"

namespace cf {

class MeshRenderer final : public Component {
    CF_COMPONENT(MeshRenderer)
public:
    /// Name of the mesh in the renderer's MeshLibrary; an unknown name draws nothing
    /// and is logged once per object and name.
    std::string mesh;
    /// Multiplies the mesh's vertex colours (white keeps them).
    Color color;
    /// How much the surface shows its colour regardless of light: 0 lit, 1 fully
    /// self-lit (effects, lamps). [Limit: 0..1, clamped]
    float emissive = 0.f;
    /// Drawn after every opaque object, back to front, blended by `alpha`.
    bool transparent = false;
    /// Opacity of a transparent mesh. [Limit: 0..1, clamped]
    float alpha = 1.f;
    /// A transparent mesh adds its light to what is behind it (fire, glows)
    /// instead of covering it.
    bool additive = false;
    /// Whether the mesh darkens the ground under the sun (opaque meshes only).
    bool castShadows = true;

    void describe(Fields& f) override;
};

}  // namespace cf
