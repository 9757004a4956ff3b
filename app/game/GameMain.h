#pragma once
namespace cf {
/// The windowed game's command line (see --help). Returns the process exit status:
/// 0 normally; with --script 0 passed, 1 an expectation failed, 2 an error; 2 when no
/// window with OpenGL can be opened or the content does not load.
int gameMain(int argc, char** argv);
}  // namespace cf
