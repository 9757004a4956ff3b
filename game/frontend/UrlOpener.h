#pragma once
// Opens web addresses in the system browser. Only http and https addresses are
// opened, and the opener program gets the address as one argument of its own,
// never through a shell, so no address can change what is run.
#include <memory>
#include <string>
#include <string_view>

namespace cf {

class Engine;

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    /// Starts the system's opener (xdg-open) with `url` as its only argument and returns
    /// at once; false (and one log line) when it could not be started.
    virtual bool open(const std::string& url);

    /// True for an http:// or https:// address (scheme in any case) with something after
    /// the scheme and no blanks or control characters anywhere.
    static bool isWebAddress(std::string_view url);

    /// The opener in force on `engine` (the system's unless a test installed another).
    static UrlOpener& of(Engine& engine);
    /// Installs `opener` on `engine`; null puts the system's back.
    static void install(Engine& engine, std::shared_ptr<UrlOpener> opener);
};

}  // namespace cf
