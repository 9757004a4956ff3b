#pragma once
// clashfield-sim --soak N: N battles in one process through every way back to
// a battle, with the heap in use and the resident memory printed as it goes.
#include <functional>
#include <string>

namespace cf {

/// True when the command line asks for a soak run (--soak).
bool isSoakCommand(int argc, char** argv);
/// clashfield-sim --soak N [--time-limit S] [--frame-time S] [--content DIR]; returns the exit
/// status: 0 when memory grew by at most 5 % from the first report, 1 when it grew more, 2 on a bad
/// option or a battle that could not be set up.
int soakMain(int argc, char** argv, const std::string& defaultContent, const std::function<void()>& registerComponents);

}  // namespace cf
