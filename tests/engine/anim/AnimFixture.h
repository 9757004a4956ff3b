#pragma once
// An engine with the animation components registered, "once" log lines
// reset and the log captured, for the animation module's tests.
#include <gtest/gtest.h>

#include "engine/anim/AnimComponents.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

namespace cf::test {

inline constexpr double kFrame = 1.0 / 60.0;

struct AnimFixture : testing::Test {
    Engine engine;
    std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();
    void SetUp() override {
        Log::resetOnce();
        Log::addSink(log);
        registerAnimComponents();
    }
    void TearDown() override { Log::removeSink(log); }
};

}  // namespace cf::test
