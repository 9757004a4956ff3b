#pragma once
// The event system of the user interface, one per engine. At the start of
// every frame, after the input is published, it sends the primary pointer to
// the widgets of the active canvases:
//   - Hit-testing walks the graphics in reverse draw order (the highest
//     sorting order first; within a canvas later siblings and deeper children
//     first) and takes the first raycast-target graphic under the point. That
//     graphic blocks everything below it. The press goes to the nearest
//     enabled control on its object or an ancestor; a control that is not
//     interactable swallows it.
//   - A press and a release on the same interactable control is a click.
//     Sliders and joysticks follow the pointer while it stays down.
//   - Every finger is a pointer of its own, so two joysticks can be held at
//     once; the mouse is one more pointer.
// Game code asks isPointerOverUi() before treating a press as a tap on the world.
// Install it at start-up, outside the frame: the first Canvas installs it too,
// but adding a system from inside another system's hook is not allowed.
#include <string>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/scene/EngineSystem.h"
#include "engine/scene/Object.h"

namespace cf {

class Canvas;
class Engine;
class GameObject;
class Graphic;
class Input;
class Selectable;

class UiSystem : public EngineSystem {
public:
    /// The engine's UI system, added on first use together with the input system
    /// it reads (installed first, so the input is published before the UI reads it).
    static UiSystem& install(Engine& engine);
    /// The engine's UI system, or null when none was installed.
    static UiSystem* find(const Engine& engine);

    explicit UiSystem(Engine& engine);

    /// What lies under a screen point.
    struct Hit {
        Graphic* graphic = nullptr;    ///< topmost raycast target, null over the world
        Selectable* control = nullptr; ///< the control it belongs to, or null
    };
    /// Hit-tests screen point `screenPos` (pixels, origin bottom-left) now.
    Hit raycast(Vec2 screenPos) const;
    /// True when this frame's pointer is over a raycast target, as it was when the
    /// frame's press was handled (a widget that a press handler hid still counts).
    bool isPointerOverUi() const;
    /// True when screen point `screenPos` is over a raycast target now.
    bool isOverUi(Vec2 screenPos) const { return raycast(screenPos).graphic != nullptr; }

    /// Presses and releases at the centre of `object`'s screen rectangle through the
    /// same path as the pointer, so the click reaches it only if the pointer's would.
    /// False, with the reason in `why`, when the object is inactive, has no control,
    /// is disabled, not interactable, off a canvas or off screen, or is covered there.
    bool clickObject(GameObject& object, std::string* why = nullptr);

    /// Active root canvases in draw order (ascending sorting order, then creation).
    void collectCanvases(std::vector<Canvas*>& out) const;
    /// Enabled graphics of the active canvases in draw order (what a renderer
    /// draws, bottom to top); `out` is cleared first.
    void collectGraphics(std::vector<Graphic*>& out) const;
    /// The control the mouse (or else the first finger) is holding down, or null.
    Selectable* pressedControl() const;

    void beginFrame(Engine&) override;
    void heldFrame(Engine& e) override { beginFrame(e); }

private:
    friend class Canvas;
    void addCanvas(Canvas& c);
    void removeCanvas(Canvas& c);

    struct PointerState {
        Ref<Selectable> pressed;
        bool down = false;
    };
    struct TouchPointer {
        int id;
        PointerState state;
    };
    void mouseFrame(const Input& in);
    void touchFrame(const Input& in);
    void press(PointerState& s, Vec2 pos);
    void release(PointerState& s, Vec2 pos);
    void collectFrom(const GameObject& o, std::vector<Graphic*>& out) const;

    Engine& m_engine;
    std::vector<Ref<Canvas>> m_canvases;
    PointerState m_pointer;
    std::vector<TouchPointer> m_touches;
    mutable bool m_overUiKnown = false;
    mutable bool m_overUi = false;
    mutable std::vector<Graphic*> m_scratch;
    mutable std::vector<Canvas*> m_canvasScratch;
};

}  // namespace cf
