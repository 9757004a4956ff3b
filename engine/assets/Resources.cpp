/*
 * Looks resources up by name, first among the values set in memory, then in files under the
 * folder. File contents are not kept, so each lookup that reaches the folder reads again.
 */
#include "engine/assets/Resources.h"

#include <fstream>
#include <memory>
#include <sstream>

#include "engine/scene/Engine.h"

namespace cf {

Resources& Resources::of(Engine& engine) {
    if (auto* r = engine.system<Resources>()) return *r;
    return engine.addSystem(std::make_unique<Resources>());
}

Resources* Resources::find(const Engine& engine) { return engine.system<Resources>(); }

std::optional<std::string> Resources::readFrom(const std::string& folder, const std::string& name,
                                               const char* extension) {
    // An empty folder would make a path starting at /resources/. The test for two dots is on the
    // plain text, so a name such as a..b is refused too.
    if (folder.empty() || name.empty() || name.find("..") != std::string::npos) return std::nullopt;
    std::ifstream in(folder + "/resources/" + name + extension, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<std::string> Resources::lookUp(const Overrides& memory, const std::string& name,
                                             const char* extension) const {
    // An entry holding nothing still counts as found and hides the file.
    if (auto it = memory.find(name); it != memory.end()) return it->second;
    return readFrom(m_folder, name, extension);
}

std::optional<std::string> Resources::text(const std::string& name) const { return lookUp(m_texts, name, ".txt"); }
std::optional<std::string> Resources::jsonAsset(const std::string& name) const {
    return lookUp(m_jsons, name, ".json");
}

}  // namespace cf
