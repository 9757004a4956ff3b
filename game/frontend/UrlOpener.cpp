/*
 * Opens an address by spawning xdg-open, through an opener held per engine so that another can be
 * installed. open() leaves the wait for the child to a detached thread and returns at once. It
 * does not call isWebAddress(), so that check is the caller's to make first.
 */
#include "game/frontend/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

extern char** environ;

namespace cf {

namespace {

// The engine's opener in force.
struct UrlOpenerSlot : EngineSystem {
    explicit UrlOpenerSlot(Engine&) {}
    std::shared_ptr<UrlOpener> opener = std::make_shared<UrlOpener>();
};

// Only `s` is lowered, so `prefix` must be given in lower case.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool UrlOpener::isWebAddress(std::string_view url) {
    size_t rest = 0;
    if (startsWithNoCase(url, "https://")) rest = 8;
    else if (startsWithNoCase(url, "http://")) rest = 7;
    else return false;
    if (url.size() <= rest) return false;
    // Unsigned matters: as negative chars, UTF-8 bytes from 0x80 up would compare below 0x20 and
    // be refused.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

bool UrlOpener::open(const std::string& url) {
    // The address is handed over as argv[1]: no shell sees it.
    std::vector<char> program(std::begin("xdg-open"), std::end("xdg-open"));
    std::vector<char> argument(url.begin(), url.end());
    // The literal's range above already includes its terminator; the string's range does not.
    argument.push_back('\0');
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // The error number is returned rather than left in errno, hence strerror(rc).
    const int rc = posix_spawnp(&pid, program.data(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::info(std::string("could not start xdg-open to open the web page: ") + std::strerror(rc));
        return false;
    }
    // Reap the opener when it ends, so no finished child lingers.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

UrlOpener& UrlOpener::of(Engine& engine) { return *engine.ensureSystem<UrlOpenerSlot>().opener; }
void UrlOpener::install(Engine& engine, std::shared_ptr<UrlOpener> opener) {
    engine.ensureSystem<UrlOpenerSlot>().opener = opener ? std::move(opener) : std::make_shared<UrlOpener>();
}

}  // namespace cf
