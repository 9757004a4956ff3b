// --report-frames: game time per wall second over the frames kept, and the line that tells it.
#include "app/game/FrameReport.h"

#include <gtest/gtest.h>

using namespace cf;

namespace {

TEST(FrameReportTest, GameTimePerWallSecond) {
    struct Case {
        const char* name;
        long keep;
        int frames;
        double frameMs, gamePerFrame;
        double expected;
    };
    // Each frame's time runs from the previous picture shown: the first kept one only starts the count.
    const Case cases[] = {
        {"real time", 100, 60, 1000.0 / 60.0, 1.0 / 60.0, 1.0},
        {"slow motion: one step a 100 ms frame", 100, 30, 100.0, 1.0 / 60.0, 1.0 / 6.0},
        {"paused", 100, 10, 20.0, 0.0, 0.0},
        {"only the last frames kept", 5, 50, 50.0, 0.05, 1.0},
        {"one frame says nothing", 100, 1, 16.0, 1.0 / 60.0, 0.0},
    };
    for (const Case& c : cases) {
        FrameReport report(c.keep);
        for (int i = 0; i < c.frames; ++i) report.add(c.frameMs, 1.0, 1.0, RenderStats{}, 10.0 + i * c.gamePerFrame);
        EXPECT_NEAR(report.gameTimePerWallSecond(), c.expected, 1e-9) << c.name;
    }
}

TEST(FrameReportTest, TheLineTellsEveryFigure) {
    FrameReport report(10);
    for (int i = 0; i < 4; ++i) report.add(40.0, 30.0, 70.0, RenderStats{}, i * 0.04, 2.0, 10.0);
    const std::string line = report.summary();
    for (const char* part : {"4 frames", "frame 40.0 ms median (25.0 fps)", "drawing 30.0 ms median",
                             "collecting 2.0 ms median", "waiting for the steps 10.0 ms median",
                             "processor 70.0 ms median", "game time 1.000 s per wall second"})
        EXPECT_NE(line.find(part), std::string::npos) << part << " in: " << line;
}

}  // namespace
