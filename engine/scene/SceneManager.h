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

/// A scene being built a piece at a time as staged objects, for asynchronous loads.
class SceneBuild {
public:
    virtual ~SceneBuild() = default;
    /// Does more of the work, returning soon after `budgetSeconds` of it (at least one
    /// piece per call); true once the scene is completely built or has failed.
    virtual bool step(double budgetSeconds) = 0;
    /// Fraction of the work done so far, 0..1, never going down.
    virtual float progress() const = 0;
    /// After step() returned true: the built roots, or false with one line in `error`
    /// (nothing stays built then).
    virtual bool finish(std::vector<GameObject*>& roots, std::string& error) = 0;
    /// Throws away whatever was built (a load that was replaced by another).
    virtual void abandon() = 0;
};

/// Builds a scene's objects as staged (callback-free) objects. Implemented by the asset loader.
class SceneLoader {
public:
    virtual ~SceneLoader() = default;
    /// Builds the objects of scene `name` into `scene`; on failure nothing stays built and
    /// `error` holds one line naming the file, object and field.
    virtual bool build(Engine& engine, Scene& scene, std::vector<GameObject*>& roots, std::string& error) = 0;
    /// Starts building `scene` piecewise. The default does the whole build() in its first step.
    virtual std::unique_ptr<SceneBuild> beginBuild(Engine& engine, Scene& scene);
};

/// Progress of an asynchronous load: `progress` runs from 0 to 1; `done` once the scene is in.
/// Up to 0.9 it is the share of the scene built; the scene then becomes active at the end of
/// the next frame, where progress turns 1.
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
    /// Starts a load that builds the scene at the ends of the next frames (a few milliseconds
    /// of work each, kAsyncBudgetSeconds), reporting progress, then activates it at a frame's end.
    std::shared_ptr<AsyncLoad> loadSceneAsync(int buildIndex);
    std::shared_ptr<AsyncLoad> loadSceneAsync(const std::string& name);
    /// True while a load is waiting for a frame's end.
    bool loadPending() const { return !m_request.empty(); }
    /// Seconds of building an asynchronous load does at the end of each frame.
    static constexpr double kAsyncBudgetSeconds = 0.008;

    /// The scene that new objects go to.
    Scene& activeScene() { return *m_active; }
    const Scene& activeScene() const { return *m_active; }
    Scene& persistentScene() { return *m_persistent; }

    /// Runs a requested load if it is due (the engine calls this at frame end).
    void processRequests();

private:
    bool performLoad(const std::string& name);
    void stepAsync();
    void cancelAsync();
    bool activate(std::unique_ptr<Scene> scene, std::vector<GameObject*>& roots);
    Engine& m_engine;
    std::shared_ptr<SceneLoader> m_loader;
    std::vector<std::string> m_buildList;
    std::vector<std::unique_ptr<Scene>> m_scenes;  // kept so objects' scene pointers stay valid
    Scene* m_active = nullptr;
    Scene* m_persistent = nullptr;
    std::string m_request;
    std::shared_ptr<AsyncLoad> m_async;
    std::unique_ptr<Scene> m_building;       // the scene an asynchronous load builds
    std::unique_ptr<SceneBuild> m_build;     // its build, once begun
    bool m_builtWaiting = false;             // built; becomes active at the next frame end
};

}  // namespace cf
