#pragma once
// Building blocks of the sound generator: a seeded noise source, oscillators,
// envelopes, one-pole filters and a plucked string, all on mono float buffers
// at one fixed rate. Everything is deterministic: the same seed gives the same samples.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace cf::soundgen {

/// Output sample rate in Hz.
inline constexpr int kRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

/// Samples in `seconds` of sound. [Limit: seconds >= 0]
inline std::size_t frames(double seconds) { return std::size_t(std::lround(seconds * kRate)); }

/// Uniform white noise in [-1, 1] from a 64-bit xorshift generator.
class Noise {
public:
    explicit Noise(std::uint64_t seed) : m_state(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    float next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return float(double(m_state >> 11) / double(1ull << 53) * 2.0 - 1.0);
    }

private:
    std::uint64_t m_state;
};

/// One-pole low-pass filter; `hz` is the cut-off, changeable per sample.
class LowPass {
public:
    float run(float x, double hz) {
        const double a = 1.0 - std::exp(-2.0 * kPi * hz / kRate);
        m_y += a * (x - m_y);
        return float(m_y);
    }

private:
    double m_y = 0.0;
};

/// One-pole high-pass filter (the input less its low-passed part).
class HighPass {
public:
    float run(float x, double hz) { return x - m_low.run(x, hz); }

private:
    LowPass m_low;
};

/// A sine whose frequency may change every sample (the phase carries over).
class Sine {
public:
    float run(double hz) {
        const float v = float(std::sin(m_phase));
        m_phase += 2.0 * kPi * hz / kRate;
        if (m_phase > 2.0 * kPi) m_phase -= 2.0 * kPi;
        return v;
    }

private:
    double m_phase = 0.0;
};

/// Exponential decay: 1 at t = 0, 1/e after `tau` seconds.
inline double decay(double t, double tau) { return t < 0.0 ? 0.0 : std::exp(-t / tau); }

/// Attack-decay envelope: a linear rise over `attack` seconds, then exponential decay.
inline double attackDecay(double t, double attack, double tau) {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    return decay(t - attack, tau);
}

/// A short fade at both ends so that no sound starts or stops with a click.
inline void fadeEdges(Buffer& b, double inSeconds, double outSeconds) {
    const std::size_t in = std::min(b.size(), frames(inSeconds)), out = std::min(b.size(), frames(outSeconds));
    for (std::size_t i = 0; i < in; ++i) b[i] *= float(double(i) / double(in));
    for (std::size_t i = 0; i < out; ++i) b[b.size() - 1 - i] *= float(double(i) / double(out));
}

/// Scales `b` so that its largest magnitude is `peak` (0..1); silence stays silent.
inline void normalise(Buffer& b, double peak) {
    float top = 0.f;
    for (float v : b) top = std::max(top, std::fabs(v));
    if (top <= 0.f) return;
    const float k = float(peak / top);
    for (float& v : b) v *= k;
}

/// Frequency in Hz of MIDI note `note` (69 = A4 = 440 Hz).
inline double noteHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

/// Adds a plucked string (Karplus-Strong) of `hz` into `out` from sample `start`, for
/// `seconds`, at `gain`; samples past the end wrap to the start when `wrap`, else are dropped.
/// `damping` (0..1) is how much of each period survives: near 1 rings long.
void pluck(Buffer& out, std::size_t start, double seconds, double hz, double gain, double damping, Noise& noise,
           bool wrap);

/// Writes `b` as a 16-bit mono PCM WAV file at kRate. Samples beyond [-1, 1] are
/// clamped. False when the file cannot be written.
bool writeWav(const std::string& path, const Buffer& b);

}  // namespace cf::soundgen
