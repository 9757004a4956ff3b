#pragma once
// The two battlefields' ground ("field/Meadow", "field/Snowfield"), the
// woods and hills round them ("field/MeadowBorder", "field/SnowBorder"), the
// small things strewn over them ("field/MeadowDecor", "field/SnowDecor"), the
// meadow's stream and the snowfield's frozen ponds ("field/Stream", "field/Ice") and
// the scenery that stands on the field ("prop/...").
namespace cf {
class MeshLibrary;
}

namespace cf::models {

/// Half the side of the square troops fight on, in metres; the ground is flat inside it.
inline constexpr float kFieldHalf = 32.f;
/// The meadow stream's centre line, across the human half (+z) just short of the orcs' ground: z at a given x (metres).
float meadowStreamZ(float x);

void addFieldModels(MeshLibrary& library);

}  // namespace cf::models
