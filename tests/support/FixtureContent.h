#pragma once
// An engine over the fixture content (tests/fixtures/content) with the probe
// component registered and the log captured.
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/assets/Content.h"

namespace cf::test {

struct FixtureContent : testing::Test {
    std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();
    Engine engine;
    Content content{engine, CLASHFIELD_SOURCE_DIR "/tests/fixtures/content"};
    void SetUp() override {
        Probe::registerType();
        Log::addSink(log);
        ASSERT_TRUE(content.install());
    }
    void TearDown() override { Log::removeSink(log); }
};

}  // namespace cf::test
