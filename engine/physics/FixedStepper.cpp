#include "engine/physics/FixedStepper.h"

#include <cassert>
#include <cmath>

namespace cf {

namespace {
// Frame deltas often pass through floats: 0.02f is a hair below 0.02, and sixty frames of
// 1/60 s never sum to exactly one second. A microsecond of slack keeps such
// frames from losing a step to rounding.
constexpr double kSlackSeconds = 1e-6;
}  // namespace

FixedStepper::FixedStepper(float stepSeconds, int maxStepsPerFrame)
    : m_step(stepSeconds), m_maxSteps(maxStepsPerFrame) {
    assert(stepSeconds > 0.f && maxStepsPerFrame >= 1);
}

int FixedStepper::advance(double gameDeltaSeconds) {
    if (gameDeltaSeconds > 0.0 && std::isfinite(gameDeltaSeconds)) m_accumulated += gameDeltaSeconds;
    int steps = 0;
    while (m_accumulated >= m_step - kSlackSeconds && steps < m_maxSteps) {
        m_accumulated -= m_step;
        ++steps;
    }
    if (m_accumulated < 0.0) m_accumulated = 0.0;
    if (m_accumulated >= m_step) m_accumulated = std::fmod(m_accumulated, m_step);
    return steps;
}

}  // namespace cf
