#pragma once
// Frame times of a window run, for --report-frames: how long each frame took
// from one picture shown to the next, and how much of it was drawing (the
// scene, the canvases and the swap). Keeps the last N frames only.
#include <cstdio>
#include <deque>
#include <string>

#include "platform/gl/GlRenderer.h"

namespace cf {

class FrameReport {
public:
    /// Keeps the last `frames` frames. [Limit: >= 1]
    explicit FrameReport(long frames);

    /// One frame shown: `frameMs` since the previous one was shown, `drawMs` of it drawing,
    /// `cpuMs` of processor time every thread of the process spent on it (steadier than
    /// wall time on a busy machine; the rasteriser's worker threads count too), the game
    /// time `gameSeconds` of the picture shown, `collectMs` spent collecting it from the
    /// engine, and `waitMs` the drawing thread then waited for the steps.
    void add(double frameMs, double drawMs, double cpuMs, const RenderStats& stats, double gameSeconds = 0.0,
             double collectMs = 0.0, double waitMs = 0.0);
    /// One line: frames counted, median and 95th percentile frame time, frames a second
    /// from the median, median drawing, collecting, waiting and processor time, game seconds per
    /// wall second over the frames kept (after the first of them), and the last frame's
    /// draw calls, instances and triangles.
    std::string summary() const;
    /// Game seconds the kept frames advanced per wall second they took: 1 is real time.
    /// 0 with fewer than two frames.
    double gameTimePerWallSecond() const;

private:
    struct Sample {
        double frameMs, drawMs, cpuMs, gameSeconds, collectMs, waitMs;
    };
    long m_keep;
    std::deque<Sample> m_samples;
    RenderStats m_last;
};

}  // namespace cf
