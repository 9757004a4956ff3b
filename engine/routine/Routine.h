#pragma once
// Timed routines as C++20 coroutines. A routine is a function returning
// `Routine` that suspends with `co_await nextFrame()`, `co_await
// waitForSeconds(s)` (game time) or `co_await waitForRealSeconds(s)`.
// Routines must be member functions or free functions taking their inputs by
// value: coroutine lambdas with captures lose the captures at the first wait.
#include <coroutine>
#include <cstdint>
#include <memory>

namespace cf {

enum class WaitKind : std::uint8_t { None, Frame, GameSeconds, RealSeconds };

struct NextFrame {};
struct WaitSeconds { double seconds; };
struct WaitRealSeconds { double seconds; };

/// Suspends until the next frame's routine phase.
inline NextFrame nextFrame() { return {}; }
/// Suspends for `s` seconds of game time (stands still while the time scale is 0).
inline WaitSeconds waitForSeconds(double s) { return {s}; }
/// Suspends for `s` seconds of real time (passes during a pause).
inline WaitRealSeconds waitForRealSeconds(double s) { return {s}; }

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double waitSeconds = 0.0;

        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        std::suspend_always await_transform(NextFrame) noexcept { wait = WaitKind::Frame; return {}; }
        std::suspend_always await_transform(WaitSeconds w) noexcept {
            wait = WaitKind::GameSeconds; waitSeconds = w.seconds; return {};
        }
        std::suspend_always await_transform(WaitRealSeconds w) noexcept {
            wait = WaitKind::RealSeconds; waitSeconds = w.seconds; return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(o.m_handle) { o.m_handle = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { reset(); m_handle = o.m_handle; o.m_handle = {}; }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    /// Hands the coroutine over to the scheduler.
    Handle release() { Handle h = m_handle; m_handle = {}; return h; }
    bool valid() const { return static_cast<bool>(m_handle); }

private:
    void reset() { if (m_handle) m_handle.destroy(); m_handle = {}; }
    Handle m_handle;
};

/// Identifies a started routine; stopping an already finished routine does nothing.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace cf
