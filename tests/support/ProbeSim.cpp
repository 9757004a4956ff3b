// The headless simulator with the test probe component, for script tests
// against the fixture content.
#include "../support/Probe.h"
#include "app/sim/SimMain.h"

int main(int argc, char** argv) {
    return cf::simMain(argc, argv, [] { cf::test::Probe::registerType(); });
}
