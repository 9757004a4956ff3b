#pragma once
// A component with one field of every kind and a few operations, for tests of
// content loading and game scripts.
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

namespace cf::test {

class Probe : public Component {
    CF_COMPONENT(Probe)
public:
    enum class Mood : int { Calm = 0, Angry = 1, Asleep = 2 };
    int count = 0;
    int slot = 0;  // an index: content and scripts may write 0..9 only
    float speed = 1.5f;
    float rate = 1.f;  // a number the rules compute with: 0..10 only
    bool armed = false;
    std::string text = "hello";
    Vec3 offset;
    Mood mood = Mood::Calm;
    std::vector<int> prices;  // each 0..1000
    Ref<GameObject> target;
    Ref<Probe> partner;
    std::vector<Ref<GameObject>> troops;

    void describe(Fields& f) override {
        f("count", count);
        f("slot", slot, 0, 9);
        f("speed", speed);
        f("rate", rate, 0.f, 10.f);
        f("armed", armed);
        f("text", text);
        f("offset", offset);
        static const std::vector<std::string_view> moods{"Calm", "Angry", "Asleep"};
        f.enumeration("mood", mood, moods);
        f("prices", prices, 0, 1000);
        f("target", target);
        f("partner", partner);
        f("troops", troops);
    }
    void Bump() { ++count; }
    void Say(const std::string& what) { Log::info("probe says " + what); }
    void Later() { invoke("Bump", 1.0); }
    void Spawn(int index) {
        if (index >= 0 && index < static_cast<int>(troops.size()) && troops[index])
            engine().instantiate(*troops[index], offset, Quat::identity());
    }

    // Reads past the end of a one-element heap block when `index` is 1 or more: the
    // sanitizer builds' test that a memory error ends a run with the sanitizers' status.
    void Overrun(int index) {
        std::vector<int> one(1, 7);
        volatile int read = one.data()[index];
        (void)read;
    }

    static void registerType() {
        ComponentRegistry::global()
            .add<Probe>()
            .op("Bump", &Probe::Bump)
            .op("Say", &Probe::Say)
            .op("Later", &Probe::Later)
            .op("Spawn", &Probe::Spawn)
            .op("Overrun", &Probe::Overrun);
    }
};

}  // namespace cf::test
