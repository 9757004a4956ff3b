#pragma once
// Content files under one folder:
//   build.json              {"scenes": ["Menu", "Battle", ...]}: build order
//   scenes/<Name>.json      {"objects": [object, ...]}
//   templates/<name>.json   one object (name may contain folders: "units/Archer")
//   resources/<name>.json   JSON assets by name; resources/<name>.txt text resources
// An object: {"name", "tag", "active", "position": [x,y,z], "rotation": [euler degrees],
//   "scale", "components": [{"type": "TypeName", "enabled": true, "<field>": value, ...}],
//   "children": [...]}, or {"template": "units/Archer", ...overrides of name/tag/active/pose}.
// A reference field names an object by path from the file's roots ("Canvas/Panel/Label"),
// by a unique name anywhere in the file ("Label"), or a template ("@units/Archer"); null is none.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"

namespace cf {

class Engine;
class GameObject;
struct Scene;

class Content : public SceneLoader {
public:
    /// Reads content from `folder`; nothing is loaded until asked for.
    Content(Engine& engine, std::string folder);
    ~Content() override;

    /// Reads build.json and gives the engine's scene manager this loader and build list.
    /// False (and one log line) when the build list is missing or malformed.
    bool install();

    bool build(Engine& engine, Scene& scene, std::vector<GameObject*>& roots, std::string& error) override;
    /// Builds the scene a few objects at a time, in the same order build() does.
    std::unique_ptr<SceneBuild> beginBuild(Engine& engine, Scene& scene) override;

    /// The template named `name`, loaded on first use; null (and one log line) when it fails.
    GameObject* templateNamed(const std::string& name);
    /// Text resource `name` (resources/<name>.txt), or nothing when absent.
    std::optional<std::string> text(const std::string& name) const;
    /// JSON asset `name` (resources/<name>.json) as text, or nothing when absent.
    std::optional<std::string> jsonAsset(const std::string& name) const;

    const std::string& folder() const { return m_folder; }

private:
    struct Builder;
    class PiecewiseBuild;
    GameObject* loadTemplate(const std::string& name, std::string& error);
    void runTemplateSetUps(GameObject& root);

    Engine& m_engine;
    std::string m_folder;
    Scene* m_templateScene;
    std::map<std::string, GameObject*> m_templates;
    std::vector<std::string> m_loading;  // templates being built, to catch cycles
};

}  // namespace cf
