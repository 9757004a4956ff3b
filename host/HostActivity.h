#pragma once
// The application that hosts the game and shows its advertisements. The game
// calls named methods on it with zero to three strings and goes on at once;
// the host answers, if at all, later, by sending a named message with one
// string to a named scene object (see HostAnswer.h).
#include <string>
#include <vector>

namespace cf {

class HostActivity {
public:
    virtual ~HostActivity() = default;

    /// Calls host method `method` with `args` (0 to 3 strings, passed in order); returns at once.
    /// False when the host has no method of that name taking that many strings, or there is no
    /// host; an implementation may also throw. Callers catch both and log their own line.
    virtual bool call(const std::string& method, const std::vector<std::string>& args) = 0;

    /// The implementation's name: "none", "desktop", "scripted" (or "android").
    virtual const char* kind() const = 0;
};

/// One host call as text for log lines: `Method("a", "b", "c")`.
std::string describeHostCall(const std::string& method, const std::vector<std::string>& args);

}  // namespace cf
