#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

namespace cf {

SceneManager::SceneManager(Engine& engine) : m_engine(engine) {
    m_scenes.push_back(std::make_unique<Scene>(Scene{"DontDestroyOnLoad", -1, true}));
    m_persistent = m_scenes.back().get();
    m_scenes.push_back(std::make_unique<Scene>(Scene{"Untitled", -1, false}));
    m_active = m_scenes.back().get();
}

SceneManager::~SceneManager() = default;

int SceneManager::buildIndexOf(const std::string& name) const {
    auto it = std::find(m_buildList.begin(), m_buildList.end(), name);
    return it == m_buildList.end() ? -1 : static_cast<int>(it - m_buildList.begin());
}

bool SceneManager::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(m_buildList.size())) {
        Log::info("cannot load scene with build index " + std::to_string(buildIndex) + ": no such scene in the build");
        return false;
    }
    return loadScene(m_buildList[buildIndex]);
}

bool SceneManager::loadScene(const std::string& name) {
    m_request = name;
    m_async.reset();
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
    m_request = name;
    m_async = std::make_shared<AsyncLoad>();
    return m_async;
}

void SceneManager::processRequests() {
    if (m_request.empty()) return;
    if (m_async && m_async->progress < 0.9f) {
        // Spread an asynchronous load over a few frames so callers see progress.
        m_async->progress = std::min(0.9f, m_async->progress + 0.3f);
        return;
    }
    std::string name = std::move(m_request);
    m_request.clear();
    auto async = std::move(m_async);
    m_async.reset();
    bool ok = performLoad(name);
    if (async) {
        async->progress = 1.f;
        async->done = true;
        async->failed = !ok;
    }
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
    m_active = scene.get();
    m_scenes.push_back(std::move(scene));
    m_engine.unloadNonPersistent();
    for (GameObject* r : roots) m_engine.commit(*r);
    m_active->loaded = true;
    m_engine.sceneLoaded.invoke(*m_active);
    return true;
}

}  // namespace cf
