#pragma once
// A subsystem that the frame loop drives at fixed points (physics, animation,
// navigation, rendering). Systems know the engine; the engine knows only this.
namespace cf {

class Engine;
class GameObject;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Before a step, where nothing of it has run yet (not even the time advance): the state
    /// a tool acting between steps left.
    virtual void stepStarting(Engine&) {}
    /// Start of the frame, after time advanced (input polling).
    virtual void beginFrame(Engine&) {}
    /// A frame whose steps are held (see Engine::holdSteps): input and the user interface
    /// still take their turn here, nothing of the rules does.
    virtual void heldFrame(Engine&) {}
    /// Fixed-step simulation on game time, before the updates.
    virtual void physics(Engine&) {}
    /// After routines and delayed calls: animators and navigation agents advance.
    virtual void animate(Engine&) {}
    /// After lateUpdate: draw the frame.
    virtual void render(Engine&) {}
    /// An object is being destroyed (before its components' onDestroy).
    virtual void objectDestroyed(Engine&, GameObject&) {}
};

}  // namespace cf
