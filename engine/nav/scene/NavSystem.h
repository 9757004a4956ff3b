#pragma once
// Builds the navigation mesh when a scene has loaded and advances the crowd on
// game time in the frame's animation phase, writing agents' positions and turns
// back to their objects.
#include <memory>
#include <vector>

#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/Engine.h"

namespace cf {

class NavMeshAgent;

class NavSystem : public EngineSystem {
public:
    explicit NavSystem(Engine& engine, NavCrowdSettings crowd = {}, NavBuildSettings build = {});
    ~NavSystem() override;
    /// The engine's navigation system, created on first use.
    static NavSystem& install(Engine& engine);

    /// Rebuilds the mesh from the active NavSurface colliders minus NavMeshObstacles, then
    /// puts every enabled agent on it. False (one log line) when the build fails.
    bool rebuild();
    void animate(Engine& engine) override;
    void objectDestroyed(Engine& engine, GameObject& object) override;

    const NavMesh& mesh() const { return m_mesh; }
    NavCrowd* crowd() { return m_crowd.get(); }
    /// Wall seconds the crowd's own update (steering, moving, separation) took in the last advance.
    double lastCrowdUpdateSeconds() const { return m_lastCrowdUpdateSeconds; }
    /// Asks for a rebuild before the next advance (ground or obstacles changed).
    void markDirty() { m_dirty = true; }

    void addAgent(NavMeshAgent& a);
    void removeAgent(NavMeshAgent& a);

private:
    void prefetchAgents(size_t i, size_t end) const;
    Engine& m_engine;
    NavCrowdSettings m_crowdSettings;
    NavBuildSettings m_buildSettings;
    NavMesh m_mesh;
    std::unique_ptr<NavCrowd> m_crowd;
    void squeezeAgents();
    // In the order agents joined; null where one left, squeezed out once those are many.
    std::vector<NavMeshAgent*> m_agents;
    std::vector<unsigned char> m_moved;  // animate()'s scratch list: agents whose objects game code moved
    size_t m_leftAgents = 0;
    // Agents that found the crowd full, in the order they came: they join as others leave
    // (an army replaced by a larger one is destroyed only at the end of the frame).
    std::vector<NavMeshAgent*> m_waiting;
    void admitWaiting();
    Event<const Scene&>::Id m_sceneLoadedId = 0;
    bool m_dirty = false;
    double m_lastCrowdUpdateSeconds = 0.0;
};

}  // namespace cf

namespace cf {
/// Registers NavSurface, NavMeshObstacle and NavMeshAgent with the component registry.
void registerNavComponents();
}  // namespace cf
