#pragma once
#include <functional>

namespace cf {
/// The headless simulator's command line; `registerComponents` registers the component
/// types that content may name. Returns the process exit status.
int simMain(int argc, char** argv, const std::function<void()>& registerComponents);
}  // namespace cf
