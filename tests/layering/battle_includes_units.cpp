// Allowed: the battle lies above the units.
#include "game/units/AI.h"

int layeringProbeAllowed() { return 0; }
