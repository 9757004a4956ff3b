#pragma once
// An engine over the game's own content (content/), with every component and
// system of the game and the log captured: what the shipped scenes and
// templates are checked on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/EngineSetup.h"
#include "engine/assets/Content.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

namespace cf::test {

inline const std::string kShippedContent = CLASHFIELD_SOURCE_DIR "/content";

struct ShippedContent : testing::Test {
    std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();
    Engine engine;
    Content content{engine, kShippedContent};
    void SetUp() override {
        registerAllComponents();
        installSystems(engine);
        Log::addSink(log);
        ASSERT_TRUE(content.install());
    }
    void TearDown() override { Log::removeSink(log); }

    /// Names of the template files under templates/`under` ("" for all), as content refers to them.
    static std::vector<std::string> templateNames(const std::string& under = "") {
        std::vector<std::string> out;
        const auto root = std::filesystem::path(kShippedContent) / "templates";
        for (auto& e : std::filesystem::recursive_directory_iterator(root / under))
            if (e.path().extension() == ".json")
                out.push_back(std::filesystem::relative(e.path(), root).replace_extension().generic_string());
        return out;
    }
};

}  // namespace cf::test
