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

void addFieldModels(MeshLibrary& library);

}  // namespace cf::models
