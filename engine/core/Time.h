#pragma once
// Frame time. `deltaTime` is scaled by `timeScale` (game time); the unscaled
// values are real time. The frame loop advances it once per frame.
#include <cstdint>

namespace cf {

class Time {
public:
    /// Starts a new frame that lasted `realDelta` seconds of real time.
    void advance(double realDelta) {
        m_unscaledDelta = realDelta;
        m_delta = realDelta * m_timeScale;
        m_realTime += realDelta;
        m_gameTime += m_delta;
        ++m_frameCount;
    }
    /// Multiplies game time; 0 freezes it. Negative values are clamped to 0.
    void setTimeScale(double s) { m_timeScale = s < 0.0 ? 0.0 : s; }
    double timeScale() const { return m_timeScale; }
    /// Game seconds of the current frame.
    double deltaTime() const { return m_delta; }
    /// Real seconds of the current frame.
    double unscaledDeltaTime() const { return m_unscaledDelta; }
    /// Game seconds since start (stands still while the time scale is 0).
    double time() const { return m_gameTime; }
    /// Real seconds since start.
    double realtimeSinceStartup() const { return m_realTime; }
    std::int64_t frameCount() const { return m_frameCount; }

private:
    double m_timeScale = 1.0;
    double m_delta = 0.0;
    double m_unscaledDelta = 0.0;
    double m_gameTime = 0.0;
    double m_realTime = 0.0;
    std::int64_t m_frameCount = 0;
};

}  // namespace cf
