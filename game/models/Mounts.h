#pragma once
// Beasts that carry riders and the machines of the siege troops. Each adds
// itself to a kit (body on the Mount part, legs stepping crosswise, a
// throwing arm on the RightArm part) and says where its rider or crew goes.
#include <optional>

#include "game/models/ModelKit.h"

namespace cf::models {

struct HorseLook {
    Color coat, mane;
    std::optional<Color> barding, bardingTrim;
    bool armoured = false;  ///< steel plates on head and neck
};

/// Adds a horse; returns the rider's seat (hips).
Vec3 addHorse(ModelKit& kit, const HorseLook& look);
Vec3 addWolf(ModelKit& kit, Color fur);
Vec3 addBoar(ModelKit& kit, Color hide);

enum class SiegeKind { Catapult, Trebuchet, Ballista };

struct SiegeLook {
    SiegeKind kind = SiegeKind::Catapult;
    float size = 1.f;
    Color wood, darkWood, metal, banner;
    std::optional<Color> trim;
    bool spiked = false;   ///< orc work: spikes on the frame, skulls for a load
};

/// Adds a siege engine; returns where its crew stands.
Vec3 addSiegeEngine(ModelKit& kit, const SiegeLook& look);

}  // namespace cf::models
