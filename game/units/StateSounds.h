#pragma once
// Plays a clip through the object's AudioSource as its Animator enters a
// state: a unit's cry as it falls, a machine's crash as it breaks. Content
// pairs them up: states[i] plays clips[i].
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace cf {

class Animator;

class StateSounds : public Component {
    CF_COMPONENT(StateSounds)
public:
    std::vector<std::string> states;
    std::vector<std::string> clips;

    void describe(Fields& f) override;
    void awake() override;
    void onDestroy() override;

private:
    void entered(const std::string& state);
    Ref<Animator> m_animator;  // may go before this component does
    Event<const std::string&>::Id m_subscription = 0;
};

}  // namespace cf
