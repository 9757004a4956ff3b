// Forbidden: the replay lies above the battle, so the battle's library cannot see its headers.
#include "game/replay/ReplaySystem.h"

int layeringProbeForbidden() { return 0; }
