#pragma once
// A small seeded random source (SplitMix64): the same sequence on every platform
// and library, unlike the standard distributions. The rules draw from the
// engine's one generator, which each battle seeds (and its replay records).
#include <cstdint>

namespace cf {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : m_state(seed) {}
    void seed(std::uint64_t s) { m_state = s; }
    std::uint64_t next() {
        ++m_draws;
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// A whole number in [0, n). [Limit: n >= 1; 0 for less]
    int below(int n) { return n < 1 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    /// A number in [a, b).
    double uniform(double a, double b) { return a + (b - a) * static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

    /// Numbers drawn since the generator was made, whatever the seeds given since. None drawn
    /// means the seed changed nothing, so a copy of the run with another seed would run the same.
    std::uint64_t draws() const { return m_draws; }

private:
    std::uint64_t m_state;
    std::uint64_t m_draws = 0;
};

}  // namespace cf
