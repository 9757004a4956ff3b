#pragma once
// Game and real time as the rules see it. The rules advance in fixed steps of
// kStepSeconds of real time each; a step's `deltaTime` is that scaled by
// `timeScale` (game time), its unscaled values are the step's real time. What the
// rules call a frame is a step: `frameCount` counts steps.
#include <cstdint>

namespace cf {

class Time {
public:
    /// Length of one simulation step in seconds, the same in every executable.
    static constexpr double kStepSeconds = 1.0 / 60.0;

    /// Starts a new step that lasted `realDelta` seconds of real time.
    void advance(double realDelta = kStepSeconds) {
        m_unscaledDelta = realDelta;
        m_delta = realDelta * m_timeScale;
        m_realTime += realDelta;
        m_gameTime += m_delta;
        m_gameSteps += m_delta / kStepSeconds;
        ++m_frameCount;
    }
    /// Multiplies game time; 0 freezes it. Negative values are clamped to 0.
    void setTimeScale(double s) { m_timeScale = s < 0.0 ? 0.0 : s; }
    double timeScale() const { return m_timeScale; }
    /// Game seconds of the current step.
    double deltaTime() const { return m_delta; }
    /// Real seconds of the current step.
    double unscaledDeltaTime() const { return m_unscaledDelta; }
    /// Game seconds since start (stands still while the time scale is 0).
    double time() const { return m_gameTime; }
    /// Real seconds since start, counted in steps (so routines on real time stay reproducible).
    double realtimeSinceStartup() const { return m_realTime; }
    /// Steps run since start.
    std::int64_t frameCount() const { return m_frameCount; }
    /// Game time since start counted in steps: a whole number while the time scale is 0 or 1,
    /// so the game time between two moments is exact however long the run has lasted
    /// (waits compare such differences, never sums of seconds).
    double gameSteps() const { return m_gameSteps; }

    /// True once `elapsedSteps` steps of a wait of `waitSteps` have passed. A millionth of a
    /// step of slack absorbs seconds that are a hair off whole steps (0.1 s is 6.000000000000001).
    static bool stepsElapsed(double elapsedSteps, double waitSteps) { return elapsedSteps >= waitSteps - 1e-6; }

    /// Where the frame being drawn lies between the last two steps, in [0, 1]:
    /// 0 at the pose before the last step, 1 at the pose after it.
    float interpolation() const { return m_interpolation; }
    void setInterpolation(float a) { m_interpolation = a < 0.f ? 0.f : (a > 1.f ? 1.f : a); }

private:
    double m_timeScale = 1.0;
    double m_delta = 0.0;
    double m_unscaledDelta = 0.0;
    double m_gameTime = 0.0;
    double m_realTime = 0.0;
    double m_gameSteps = 0.0;
    std::int64_t m_frameCount = 0;
    float m_interpolation = 1.f;
};

}  // namespace cf
