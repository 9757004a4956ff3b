#pragma once
// The two battlefields' ground ("field/Meadow", "field/Snowfield"), the
// woods and hills round them in tiles ("field/MeadowBorder.0" .. ".11", "field/SnowBorder.0"
// .. ".11"), the
// small things strewn over them ("field/MeadowDecor", "field/SnowDecor"), the
// meadow's stream and the snowfield's frozen ponds ("field/Stream", "field/Ice") and
// the scenery that stands on the field ("prop/...").
namespace cf {
class MeshLibrary;
}

namespace cf::models {

/// Tiles the woods round a field come in.
constexpr int kBorderTiles = 12;

void addFieldModels(MeshLibrary& library);

}  // namespace cf::models
