#pragma once
// Shows whether a human troop may be placed: its object's child "Locked"
// while the troop's unlock key (the decimal text of `troop`) is not 1, its
// child "Unlocked" once it is. The menu's Warriors screen puts one on every
// troop's card.
#include <vector>

#include "engine/scene/GameObject.h"

namespace cf {

class TroopLockMark : public Component {
    CF_COMPONENT(TroopLockMark)
public:
    int troop = 0;

    void describe(Fields& f) override { f("troop", troop); }
    void start() override;
    void update() override;

private:
    // The "Locked" and "Unlocked" children, found once: each shows when the troop is open or not.
    struct Mark {
        Ref<GameObject> object;
        bool whenOpen;
    };
    std::vector<Mark> m_marks;
};

}  // namespace cf
