#pragma once
// Resources by name for components: the JSON assets and text resources that
// ship with the content (resources/<name>.json, resources/<name>.txt). The
// content loader points it at its folder; a test may set resources in memory,
// which take precedence over the folder.
#include <map>
#include <optional>
#include <string>

#include "engine/scene/EngineSystem.h"

namespace cf {

class Engine;

class Resources : public EngineSystem {
public:
    /// The engine's resources, added on first use (empty: no folder, nothing in memory).
    /// Install it at start-up, outside the frame (the content loader and installSystems do).
    static Resources& of(Engine& engine);
    /// The engine's resources, or null when none were installed.
    static Resources* find(const Engine& engine);

    /// Reads resources from `folder` from now on (the content loader sets it).
    void setFolder(std::string folder) { m_folder = std::move(folder); }
    const std::string& folder() const { return m_folder; }

    /// Text resource `name`, or nothing when absent. A name with ".." is never read.
    std::optional<std::string> text(const std::string& name) const;
    /// JSON asset `name` as text, or nothing when absent.
    std::optional<std::string> jsonAsset(const std::string& name) const;

    /// Sets a text or JSON resource in memory (tests); nothing makes it absent.
    void setText(const std::string& name, std::optional<std::string> value) { m_texts[name] = std::move(value); }
    void setJsonAsset(const std::string& name, std::optional<std::string> value) { m_jsons[name] = std::move(value); }

    /// resources/<name><extension> under `folder`, or nothing when absent or `name` holds "..".
    static std::optional<std::string> readFrom(const std::string& folder, const std::string& name,
                                               const char* extension);

private:
    using Overrides = std::map<std::string, std::optional<std::string>, std::less<>>;
    std::optional<std::string> lookUp(const Overrides& memory, const std::string& name, const char* extension) const;

    std::string m_folder;
    Overrides m_texts, m_jsons;
};

}  // namespace cf
