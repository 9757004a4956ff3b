#pragma once
// The focus of the user interface, for playing without a pointer: a game
// controller's d-pad moves it from control to control and A presses the
// focused one, through the same path as the pointer (so a covered control
// cannot be pressed, and a panel over the screen keeps the focus on itself).
//
// The controls it walks are the interactable buttons, toggles and sliders that
// a click at their centre would reach; a focused slider takes the d-pad along
// its length as steps of a tenth of its range. The focus is shown (focusRect) from the first
// move until the pointer is used again. On its own the system reads the pad's
// keys each frame ("pad_up", "pad_down", "pad_left", "pad_right", "pad_a");
// a component that gives the pad other meanings takes it with setPadOwner and
// then calls move and activate itself.
#include <optional>

#include "engine/scene/EngineSystem.h"
#include "engine/scene/Object.h"
#include "engine/ui/Rect.h"

namespace cf {

class Engine;
class Selectable;

class UiFocus : public EngineSystem {
public:
    /// The engine's focus, added on first use (after the UI system, which it reads).
    static UiFocus& install(Engine& engine);
    /// The engine's focus, or null when none was installed.
    static UiFocus* find(const Engine& engine);

    explicit UiFocus(Engine& engine);

    enum class Direction { Up, Down, Left, Right };
    /// Moves the focus to the nearest reachable control in `direction` (screen directions),
    /// preferring those that overlap the focused one across that direction;
    /// with no focus, or a hidden one, shows the focus first: on the focused control when it is
    /// still reachable, else on the biggest reachable control (the topmost, then the leftmost, of
    /// those within a tenth of its size). False when
    /// nothing changed (no control that way, or none at all).
    bool move(Direction direction);
    /// Presses and releases the focused control as a click at its centre would. False when
    /// there is no reachable focused control.
    bool activate();
    /// The focused control while it is reachable; null otherwise.
    Selectable* focused() const;
    /// Screen rectangle (pixels, origin bottom-left) of the focused control while the focus is
    /// shown; nothing otherwise.
    std::optional<Rect> focusRect() const;
    /// Hides the focus until the next move (the pointer was used).
    void hide() { m_shown = false; }

    /// `owner` reads the pad itself until it lets go (releasePad with the same owner).
    void setPadOwner(const void* owner) { m_padOwner = owner; }
    void releasePad(const void* owner) {
        if (m_padOwner == owner) m_padOwner = nullptr;
    }
    const void* padOwner() const { return m_padOwner; }

    void beginFrame(Engine&) override;

private:
    bool reachable(const Selectable& control) const;
    std::optional<Vec2> centreOf(const Selectable& control) const;

    Engine& m_engine;
    Ref<Selectable> m_focused;
    bool m_shown = false;
    const void* m_padOwner = nullptr;
};

}  // namespace cf
