#pragma once
// Names a unit's troop kind for the player's screens (the battle report, the
// roster): the kind's id as the templates name it, and its title in English
// and Russian.
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace cf {

class TroopKind : public Component {
    CF_COMPONENT(TroopKind)
public:
    std::string kind;
    std::string title;
    std::string russian;

    void describe(Fields& f) override {
        f("kind", kind);
        f("title", title);
        f("russian", russian);
    }
};

}  // namespace cf
