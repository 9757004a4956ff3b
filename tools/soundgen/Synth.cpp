/*
 * Mixes plucked strings into a buffer and saves a buffer as a WAV file. Pluck adds to what is
 * there, so notes can overlap.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace cf::soundgen {

void pluck(Buffer& out, std::size_t start, double seconds, double hz, double gain, double damping, Noise& noise,
           bool wrap) {
    if (out.empty() || hz <= 0.0) return;
    // The ring's length sets the pitch and is a whole number of samples: 440 Hz gives 100 samples,
    // which sounds at 441 Hz.
    const std::size_t period = std::max<std::size_t>(2, std::size_t(std::lround(kRate / hz)));
    std::vector<float> ring(period);
    // A low-passed burst is a softer, rounder pluck than raw noise.
    LowPass soften;
    for (float& v : ring) v = soften.run(noise.next(), 3000.0);
    const std::size_t n = frames(seconds), fade = std::min(n, frames(0.03));
    std::size_t pos = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t next = (pos + 1) % period;
        const float v = ring[pos];
        // Averaging neighbours dulls the tone on each pass round the ring, while `damping` sets
        // the overall loss.
        ring[pos] = float(damping * 0.5 * (ring[pos] + ring[next]));
        pos = next;
        double g = gain;
        // The last 30 ms, or the whole note if shorter, ramp down so that the cut-off string does
        // not click.
        if (i >= n - fade) g *= double(n - i) / double(fade);
        const std::size_t at = start + i;
        if (at < out.size()) out[at] += float(v * g);
        else if (wrap) out[at % out.size()] += float(v * g);
    }
}

bool writeWav(const std::string& path, const Buffer& b) {
    std::ofstream o(path, std::ios::binary);
    if (!o) return false;
    auto u32 = [&](std::uint32_t v) {
        const char c[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
        o.write(c, 4);
    };
    auto u16 = [&](std::uint16_t v) {
        const char c[2] = {char(v), char(v >> 8)};
        o.write(c, 2);
    };
    const std::uint32_t dataBytes = std::uint32_t(b.size() * 2);
    o.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes less 8 is 36.
    u32(36 + dataBytes);
    o.write("WAVE", 4);
    o.write("fmt ", 4);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    o.write("data", 4);
    u32(dataBytes);
    for (float v : b) u16(std::uint16_t(std::int16_t(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f))));
    return bool(o);
}

}  // namespace cf::soundgen
