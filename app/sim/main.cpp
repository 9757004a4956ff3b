#include "app/EngineSetup.h"
#include "app/sim/SimMain.h"

int main(int argc, char** argv) { return cf::simMain(argc, argv, cf::registerAllComponents); }
