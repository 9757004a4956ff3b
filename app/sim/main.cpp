#include "app/EngineSetup.h"
#include "app/game/GameMeshes.h"
#include "app/game/ScreenshotCommand.h"
#include "app/sim/SimMain.h"

int main(int argc, char** argv) {
    // screenshot draws through a hidden window's GL context, made on first use.
    return cf::simMain(argc, argv, cf::registerAllComponents,
                       [](cf::ScriptRunner& r) { cf::addOffscreenScreenshotCommand(r, cf::makeGameMeshes()); });
}
