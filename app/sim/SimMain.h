#pragma once
#include <functional>

namespace cf {
class ScriptRunner;
/// The headless simulator's command line; `registerComponents` registers the component
/// types that content may name, `addCommands` adds script commands beyond the shared ones.
/// Returns the process exit status.
int simMain(int argc, char** argv, const std::function<void()>& registerComponents,
            const std::function<void(ScriptRunner&)>& addCommands = {});
}  // namespace cf
