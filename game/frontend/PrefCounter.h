#pragma once
// Shows an integer of the preferences store on the text widget of its object,
// refreshed every frame: `prefix`, the value, then `suffix`. The store's
// potion counts use it.
#include <string>

#include "engine/scene/Component.h"

namespace cf {

class PrefCounter : public Component {
    CF_COMPONENT(PrefCounter)
public:
    /// The key shown; an absent key shows 0.
    std::string key;
    std::string prefix;
    std::string suffix;
    /// Used instead while Russian is chosen ("Rus" holds 1), when not empty.
    std::string russianPrefix;

    void describe(Fields& f) override;
    void update() override;
};

}  // namespace cf
