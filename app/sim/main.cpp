#include "app/sim/SimMain.h"
#include "app/Registration.h"

int main(int argc, char** argv) { return cf::simMain(argc, argv, cf::registerAllComponents); }
