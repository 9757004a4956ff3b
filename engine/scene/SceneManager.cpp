/*
 * Holds one pending scene load at a time and carries it out at the end of a frame. loadScene and
 * loadSceneAsync only note the name in m_request; processRequests later either builds the scene in
 * one go through performLoad or, when m_async is set, moves the build on by one stage per call
 * through stepAsync. Both ways build staged objects first and meet in activate, which swaps the
 * old scene for the new one. A newer request replaces the pending one.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

namespace cf {

SceneManager::SceneManager(Engine& engine) : m_engine(engine) {
    m_scenes.push_back(std::make_unique<Scene>(Scene{"DontDestroyOnLoad", -1, true}));
    m_persistent = m_scenes.back().get();
    // An empty scene is active from the start, so activeScene has something to return before any
    // load.
    m_scenes.push_back(std::make_unique<Scene>(Scene{"Untitled", -1, false}));
    m_active = m_scenes.back().get();
}

SceneManager::~SceneManager() = default;

int SceneManager::buildIndexOf(const std::string& name) const {
    auto it = std::find(m_buildList.begin(), m_buildList.end(), name);
    return it == m_buildList.end() ? -1 : static_cast<int>(it - m_buildList.begin());
}

bool SceneManager::loadScene(int buildIndex) {
    // A bad index returns before cancelAsync is reached, so a load that is already pending goes
    // on.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(m_buildList.size())) {
        Log::info("cannot load scene with build index " + std::to_string(buildIndex) + ": no such scene in the build");
        return false;
    }
    return loadScene(m_buildList[buildIndex]);
}

// The name is not checked against the build list: true means only that the request was noted, and
// a build that fails later shows up in the log.
bool SceneManager::loadScene(const std::string& name) {
    cancelAsync();
    m_request = name;
    return true;
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(m_buildList.size())) {
        Log::info("cannot load scene with build index " + std::to_string(buildIndex) + ": no such scene in the build");
        auto failed = std::make_shared<AsyncLoad>();
        failed->failed = true;
        return failed;
    }
    return loadSceneAsync(m_buildList[buildIndex]);
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(const std::string& name) {
    cancelAsync();
    m_request = name;
    m_async = std::make_shared<AsyncLoad>();
    return m_async;
}

void SceneManager::cancelAsync() {
    if (m_build) m_build->abandon();
    m_build.reset();
    if (m_building) m_scenes.push_back(std::move(m_building));  // discarded objects may still point at it
    m_builtWaiting = false;
    if (m_async) {
        // Whoever waits on the replaced load hears that it will not come.
        m_async->failed = true;
        m_async->done = true;
        m_async.reset();
    }
}

void SceneManager::processRequests() {
    if (m_request.empty()) return;
    if (m_async) {
        stepAsync();
        return;
    }
    // The request is taken out before the load runs, so one made by a callback during performLoad
    // stays in m_request for the next call.
    std::string name = std::move(m_request);
    m_request.clear();
    performLoad(name);
}

void SceneManager::stepAsync() {
    // With a loader that builds in one go, the first call lands here, the second builds and
    // reports 0.9, and the third activates the scene and reports 1.
    if (!m_build) {
        // This frame end only sets the build up; the work starts at the next one.
        if (!m_loader) {
            Log::info("cannot load scene " + m_request + ": no scene loader");
            m_request.clear();
            m_async->failed = true;
            m_async->done = true;
            m_async.reset();
            return;
        }
        m_building = std::make_unique<Scene>(Scene{m_request, buildIndexOf(m_request), false});
        m_build = m_loader->beginBuild(m_engine, *m_building);
        return;
    }
    if (!m_builtWaiting) {
        m_builtWaiting = m_build->step(kAsyncBudgetSeconds);
        const float built = m_builtWaiting ? 1.f : std::clamp(m_build->progress(), 0.f, 1.f);
        // Half built reads as 0.45 and fully built as 0.9; max keeps the figure from dropping if
        // the build reports less than before.
        m_async->progress = std::max(m_async->progress, 0.9f * built);
        return;
    }
    std::vector<GameObject*> roots;
    std::string error;
    const bool ok = m_build->finish(roots, error);
    // The members are emptied before activate, because callbacks there may request another load,
    // and cancelAsync would then mark this finished one as failed.
    auto async = std::move(m_async);
    auto scene = std::move(m_building);
    m_build.reset();
    m_request.clear();
    m_builtWaiting = false;
    if (ok) {
        activate(std::move(scene), roots);
    } else {
        Log::info(error);
        m_scenes.push_back(std::move(scene));
    }
    async->progress = 1.f;
    async->failed = !ok;
    async->done = true;
}

bool SceneManager::performLoad(const std::string& name) {
    if (!m_loader) {
        Log::info("cannot load scene " + name + ": no scene loader");
        return false;
    }
    m_engine.sceneLoading.invoke(name);
    auto scene = std::make_unique<Scene>(Scene{name, buildIndexOf(name), false, false});
    std::vector<GameObject*> roots;
    std::string error;
    if (!m_loader->build(m_engine, *scene, roots, error)) {
        Log::info(error);
        for (GameObject* r : roots) m_engine.discardStaged(*r);
        return false;
    }
    return activate(std::move(scene), roots);
}

bool SceneManager::activate(std::unique_ptr<Scene> scene, std::vector<GameObject*>& roots) {
    // The new scene becomes active before the old objects go and the new ones are committed, so
    // whatever their callbacks create lands in it. The pointer stays good because m_scenes owns
    // each scene on the heap.
    m_active = scene.get();
    m_scenes.push_back(std::move(scene));
    m_engine.unloadNonPersistent();
    for (GameObject* r : roots) m_engine.commit(*r);
    m_active->loaded = true;
    m_engine.sceneLoaded.invoke(*m_active);
    return true;
}

namespace {

// A loader that can only build in one go does it all in the first step.
class OneShotBuild : public SceneBuild {
public:
    OneShotBuild(SceneLoader& loader, Engine& engine, Scene& scene) : m_loader(loader), m_engine(engine), m_scene(scene) {}
    bool step(double) override {
        // m_done keeps a repeated step from building the scene twice.
        if (!m_done) m_ok = m_loader.build(m_engine, m_scene, m_roots, m_error);
        m_done = true;
        return true;
    }
    float progress() const override { return m_done ? 1.f : 0.f; }
    bool finish(std::vector<GameObject*>& roots, std::string& error) override {
        if (!m_ok) {
            abandon();
            error = m_error;
            return false;
        }
        roots = std::move(m_roots);
        // The caller owns the roots now; emptying the list keeps a later abandon from discarding
        // them.
        m_roots.clear();
        return true;
    }
    void abandon() override {
        for (GameObject* r : m_roots) m_engine.discardStaged(*r);
        m_roots.clear();
    }

private:
    SceneLoader& m_loader;
    Engine& m_engine;
    Scene& m_scene;
    std::vector<GameObject*> m_roots;
    std::string m_error;
    bool m_done = false, m_ok = false;
};

}  // namespace

std::unique_ptr<SceneBuild> SceneLoader::beginBuild(Engine& engine, Scene& scene) {
    return std::make_unique<OneShotBuild>(*this, engine, scene);
}

}  // namespace cf
