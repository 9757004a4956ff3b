#pragma once
// Scenes by build index and by name; synchronous loads take effect at the end
// of the frame, asynchronous ones report progress over frames first.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace cf {

class Engine;
class GameObject;

/// Builds a scene's objects as staged (callback-free) objects. Implemented by the asset loader.
class SceneLoader {
public:
    virtual ~SceneLoader() = default;
    /// Builds the objects of scene `name` into `scene`; on failure nothing stays built and
    /// `error` holds one line naming the file, object and field.
    virtual bool build(Engine& engine, Scene& scene, std::vector<GameObject*>& roots, std::string& error) = 0;
};

/// Progress of an asynchronous load: `progress` runs from 0 to 1; `done` once the scene is in.
struct AsyncLoad {
    float progress = 0.f;
    bool done = false;
    bool failed = false;
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void setLoader(std::shared_ptr<SceneLoader> loader) { m_loader = std::move(loader); }
    /// Scene names in build order: the position is the build index.
    void setBuildList(std::vector<std::string> names) { m_buildList = std::move(names); }
    const std::vector<std::string>& buildList() const { return m_buildList; }
    int buildIndexOf(const std::string& name) const;

    /// Requests a load by build index; it happens at the end of the frame. False for a bad index.
    bool loadScene(int buildIndex);
    bool loadScene(const std::string& name);
    /// Starts a load that reports progress over the next frames, then happens at a frame's end.
    std::shared_ptr<AsyncLoad> loadSceneAsync(int buildIndex);
    std::shared_ptr<AsyncLoad> loadSceneAsync(const std::string& name);
    /// True while a load is waiting for a frame's end.
    bool loadPending() const { return !m_request.empty(); }

    /// The scene that new objects go to.
    Scene& activeScene() { return *m_active; }
    const Scene& activeScene() const { return *m_active; }
    Scene& persistentScene() { return *m_persistent; }

    /// Runs a requested load if it is due (the engine calls this at frame end).
    void processRequests();

private:
    bool performLoad(const std::string& name);
    Engine& m_engine;
    std::shared_ptr<SceneLoader> m_loader;
    std::vector<std::string> m_buildList;
    std::vector<std::unique_ptr<Scene>> m_scenes;  // kept so objects' scene pointers stay valid
    Scene* m_active = nullptr;
    Scene* m_persistent = nullptr;
    std::string m_request;
    std::shared_ptr<AsyncLoad> m_async;
};

}  // namespace cf
