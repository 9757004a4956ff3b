#pragma once
// Who felled whom: a unit whose blow takes an enemy's health from above 0 to
// 0 or below reports it here, once per victim. Installed by whoever listens
// (the battle report); without it nothing is reported.
#include "engine/core/Event.h"
#include "engine/scene/EngineSystem.h"

namespace cf {

class AI;
class Engine;

class KillLog : public EngineSystem {
public:
    /// The engine's log, created on first use.
    static KillLog& install(Engine& engine);

    /// Fired with the killer and the victim, at the blow.
    Event<const AI&, const AI&> onKill;
};

}  // namespace cf
