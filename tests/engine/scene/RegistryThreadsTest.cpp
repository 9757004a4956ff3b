// Engines on several threads at once: component types are added (a type never registered
// is added on first use), registered again and looked up by name side by side.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/scene/Engine.h"

using namespace cf;

namespace {

#define COUNTER(Name)                      \
    class Name : public Component {        \
        CF_COMPONENT(Name)                 \
    public:                                \
        int hits = 0;                      \
        void update() override { ++hits; } \
        void ping() { ++hits; }            \
    };
COUNTER(ThreadCounterA)
COUNTER(ThreadCounterB)
COUNTER(ThreadCounterC)
COUNTER(ThreadCounterD)

template <typename T>
void addAndStep(Engine& engine) {
    GameObject* o = engine.createObject(T::staticTypeName());
    o->addComponent<T>();
    engine.step();
    EXPECT_EQ(o->getComponent<T>()->hits, 1);
}

TEST(RegistryThreads, EnginesAddAndFindTypesSideBySide) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            Engine engine;
            addAndStep<ThreadCounterA>(engine);
            addAndStep<ThreadCounterB>(engine);
            addAndStep<ThreadCounterC>(engine);
            // Registering again, as a system installed per engine does, while others call the operation.
            ThreadCounterD d;
            for (int i = 0; i < 100; ++i) {
                ComponentRegistry::global().add<ThreadCounterD>().op("ping", &ThreadCounterD::ping);
                const ComponentType* type = ComponentRegistry::global().find("ThreadCounterD");
                ASSERT_NE(type, nullptr);
                ASSERT_NE(type->op("ping"), nullptr);
                (*type->op("ping"))(d, "");
            }
            EXPECT_EQ(d.hits, 100);
            EXPECT_NE(ComponentRegistry::global().find("ThreadCounterA"), nullptr);
            EXPECT_GE(ComponentRegistry::global().names().size(), 1u);
        });
    for (auto& t : threads) t.join();
}

}  // namespace
