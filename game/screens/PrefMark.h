#pragma once
// Shows `mark` while the stored integer `key` holds `value`, and hides it
// otherwise: the tick on the language the player chose, whatever chose it.
#include <string>

#include "engine/scene/GameObject.h"

namespace cf {

class PrefMark : public Component {
    CF_COMPONENT(PrefMark)
public:
    std::string key;
    int value = 1;
    Ref<GameObject> mark;

    void describe(Fields& f) override {
        f("key", key);
        f("value", value);
        f("mark", mark);
    }
    void update() override;
};

}  // namespace cf
