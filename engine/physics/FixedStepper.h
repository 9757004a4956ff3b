#pragma once
// Turns a frame's scaled game time into a whole number of fixed physics steps.
namespace cf {

class FixedStepper {
public:
    static constexpr float kDefaultStep = 1.f / 50.f;
    static constexpr int kDefaultMaxSteps = 8;

    /// `stepSeconds` is the fixed step [Limit: > 0]; `maxStepsPerFrame` caps one frame's steps [Limit: >= 1].
    explicit FixedStepper(float stepSeconds = kDefaultStep, int maxStepsPerFrame = kDefaultMaxSteps);

    /// Adds one frame's scaled game time in seconds (0 at time scale 0; negative counts as 0)
    /// and returns how many steps to run now, at most maxStepsPerFrame. Time beyond the cap
    /// is dropped, so a long stall does not snowball into ever longer frames.
    int advance(double gameDeltaSeconds);

    float stepSeconds() const { return static_cast<float>(m_step); }
    int maxStepsPerFrame() const { return m_maxSteps; }
    /// Accumulated time not yet stepped, as a fraction of a step in [0, 1); for interpolating poses.
    float alpha() const { return static_cast<float>(m_accumulated / m_step); }
    void reset() { m_accumulated = 0.0; }

private:
    double m_step;
    int m_maxSteps;
    double m_accumulated = 0.0;
};

}  // namespace cf
