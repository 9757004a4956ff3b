/*
 * Keeps a sliding window of per-frame timings and condenses it into one line of text. Each add()
 * appends a sample and drops the oldest beyond the limit, while the renderer's counters are
 * overwritten, so the summary's times cover the window but its draw counts describe the newest
 * frame alone.
 */
#include "app/game/FrameReport.h"

#include <algorithm>
#include <vector>

namespace cf {

namespace {

double quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

}  // namespace

// At least one sample is kept, even when 0 or less is asked for.
FrameReport::FrameReport(long frames) : m_keep(std::max(frames, 1L)) {}

void FrameReport::add(double frameMs, double drawMs, double cpuMs, const RenderStats& stats, double gameSeconds,
                      double collectMs, double waitMs) {
    m_samples.push_back({frameMs, drawMs, cpuMs, gameSeconds, collectMs, waitMs});
    while (static_cast<long>(m_samples.size()) > m_keep) m_samples.pop_front();
    m_last = stats;
}

double FrameReport::gameTimePerWallSecond() const {
    if (m_samples.size() < 2) return 0.0;
    // Each frame's time runs from the previous picture shown, so the first kept one's is left out.
    double wallMs = 0.0;
    // Three frames of 50 ms at game times 1.0, 1.1 and 1.2 give 0.2 s over 100 ms, a rate of 2.
    for (std::size_t i = 1; i < m_samples.size(); ++i) wallMs += m_samples[i].frameMs;
    const double game = m_samples.back().gameSeconds - m_samples.front().gameSeconds;
    return wallMs > 0.0 ? game / (wallMs / 1000.0) : 0.0;
}

std::string FrameReport::summary() const {
    static_assert(kLodLevels == 4, "the line below names every level of detail");
    std::vector<double> frame, draw, cpu, collect, wait;
    for (const Sample& s : m_samples) {
        frame.push_back(s.frameMs);
        draw.push_back(s.drawMs);
        cpu.push_back(s.cpuMs);
        collect.push_back(s.collectMs);
        wait.push_back(s.waitMs);
    }
    const double median = quantile(frame, 0.5);
    char line[640];
    // snprintf cuts a longer line at 639 characters, so lengthening the format may need a larger
    // buffer.
    std::snprintf(line, sizeof line,
                  "frames: %zu frames, frame %.1f ms median (%.1f fps), %.1f ms 95th percentile; drawing %.1f ms "
                  "median; collecting %.1f ms median; waiting for the steps %.1f ms median; processor %.1f ms median; game time %.3f s per wall second; "
                  "%d draw calls, %d instances (%d/%d/%d/%d by level of detail, %d as sprites), %lld + %lld shadow triangles",
                  m_samples.size(), median, median > 0.0 ? 1000.0 / median : 0.0, quantile(frame, 0.95),
                  quantile(draw, 0.5), quantile(collect, 0.5), quantile(wait, 0.5), quantile(cpu, 0.5), gameTimePerWallSecond(),
                  m_last.drawCalls, m_last.instances, m_last.levelInstances[0],
                  m_last.levelInstances[1], m_last.levelInstances[2], m_last.levelInstances[3], m_last.sprites, m_last.triangles,
                  m_last.shadowTriangles);
    return line;
}

}  // namespace cf
