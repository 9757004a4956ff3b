// clashfield-soundgen MANIFEST OUTDIR: synthesises every clip the clip list
// (content/resources/sounds.json) names into OUTDIR as 16-bit mono WAV files.
// A clip without a recipe, or whose listed length differs from its recipe's,
// fails the run, so the list and the sounds cannot drift apart.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/soundgen/Sounds.h"

using namespace cf::soundgen;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: clashfield-soundgen MANIFEST OUTDIR\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
    if (!in.good() && !in.eof()) list = nlohmann::json::value_t::discarded;
    if (list.is_discarded() || !list.is_object() || list.empty()) {
        std::fprintf(stderr, "soundgen: %s is not a clip list (an object of name -> {file, length})\n", argv[1]);
        return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(argv[2], ec);
    int failures = 0;
    for (const auto& [name, entry] : list.items()) {
        const Recipe* recipe = findRecipe(name);
        if (!recipe) {
            std::fprintf(stderr, "soundgen: no recipe for clip '%s'\n", name.c_str());
            ++failures;
            continue;
        }
        if (!entry.is_object() || !entry.value("file", nlohmann::json()).is_string() ||
            !entry.value("length", nlohmann::json()).is_number()) {
            std::fprintf(stderr, "soundgen: clip '%s' needs a \"file\" and a \"length\"\n", name.c_str());
            ++failures;
            continue;
        }
        const double listed = entry["length"].get<double>();
        if (std::fabs(listed - recipe->seconds) > 1e-3) {
            std::fprintf(stderr, "soundgen: clip '%s' is listed as %.3f s but its recipe makes %.3f s\n",
                         name.c_str(), listed, recipe->seconds);
            ++failures;
            continue;
        }
        const std::string path = std::string(argv[2]) + "/" + entry["file"].get<std::string>();
        if (!writeWav(path, synthesise(*recipe))) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
