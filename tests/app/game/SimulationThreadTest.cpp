// The window's two threads: work runs on the simulation thread, calls it hands to
// the main thread run there while the main thread waits, and failures on either
// side reach the thread that asked.
#include "app/game/SimulationThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace cf;

namespace {

TEST(SimulationThreadTest, WorkRunsElsewhereAndItsCallsRunOnTheMainThread) {
    SimulationThread sim;
    const std::thread::id main = std::this_thread::get_id();
    EXPECT_TRUE(sim.onMainThread());
    std::thread::id worker, called;
    std::vector<int> order;
    for (int frame = 0; frame < 3; ++frame) {
        sim.start([&] {
            worker = std::this_thread::get_id();
            order.push_back(1);
            sim.callOnMain([&] {
                called = std::this_thread::get_id();
                order.push_back(2);
            });
            order.push_back(3);  // after the call has run
        });
        EXPECT_TRUE(sim.busy());
        sim.wait();
        EXPECT_FALSE(sim.busy());
    }
    EXPECT_NE(worker, main);
    EXPECT_EQ(called, main);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 1, 2, 3, 1, 2, 3}));

    // On the main thread a call runs at once; waiting with nothing started returns at once.
    bool ran = false;
    sim.callOnMain([&] { ran = true; });
    EXPECT_TRUE(ran);
    sim.wait();
}

TEST(SimulationThreadTest, FailuresReachTheThreadThatAsked) {
    SimulationThread sim;
    sim.start([] { throw std::runtime_error("step failed"); });
    EXPECT_THROW(sim.wait(), std::runtime_error);

    // A call that fails on the main thread fails in the work that made it, which goes on.
    bool caught = false;
    sim.start([&] {
        try {
            sim.callOnMain([] { throw std::runtime_error("no GL"); });
        } catch (const std::runtime_error&) {
            caught = true;
        }
    });
    sim.wait();
    EXPECT_TRUE(caught);

    // The thread still works after both.
    std::atomic<int> runs{0};
    sim.start([&] { ++runs; });
    sim.wait();
    EXPECT_EQ(runs, 1);
}

TEST(SimulationThreadTest, GoingAwayWaitsForWorkStillRunning) {
    std::atomic<bool> finished{false};
    {
        SimulationThread sim;
        sim.start([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            finished = true;
        });
    }
    EXPECT_TRUE(finished);
    // Work that fails and is never waited for does not take the process down with it.
    {
        SimulationThread sim;
        sim.start([] { throw std::runtime_error("late"); });
    }
}

}  // namespace
