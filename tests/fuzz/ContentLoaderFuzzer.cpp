// The content loader over scenes shaped like the shipped ones: each input is a
// scene file, loaded next to the shipped templates and resources into a fresh
// engine with every game component, then run for a few frames. The seeds are
// the shipped scenes and every shipped template placed in a scene of its own;
// the mutation is JSON-aware (JsonMutator.h), so most inputs stay well-formed
// and reach the field checks and the components behind them.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/EngineSetup.h"
#include "engine/core/Log.h"
#include "tests/fuzz/FuzzGame.h"
#include "tests/fuzz/JsonMutator.h"

using namespace cf;
namespace fs = std::filesystem;

namespace {

// A content folder whose only scene is the input; templates and resources are the shipped ones.
const std::string& contentFolder() {
    static const std::string folder = [] {
        const fs::path dir = fs::temp_directory_path() / ("clashfield-fuzz-content-" + std::to_string(::getpid()));
        fs::create_directories(dir / "scenes");
        const fs::path shipped = fs::path(CLASHFIELD_SOURCE_DIR) / "content";
        std::error_code ec;
        fs::create_directory_symlink(shipped / "templates", dir / "templates", ec);
        fs::create_directory_symlink(shipped / "resources", dir / "resources", ec);
        std::ofstream(dir / "build.json") << R"({"scenes": ["Fuzz"]})";
        registerAllComponents();
        Log::clearSinks();
        Log::addSink(std::make_shared<fuzz::ForgetfulSink>());
        return dir.string();
    }();
    return folder;
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    return fuzz::mutate(data, size, maxSize, seed);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& folder = contentFolder();
    {
        std::ofstream out(folder + "/scenes/Fuzz.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Log::resetOnce();
    // A fresh game for every input: the scene is the content under test.
    fuzz::FuzzGame game(folder);
    game.load(0);
    game.frames(3);
    return 0;
}
