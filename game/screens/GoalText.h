#pragma once
// A text that names the player's next goal from the newest mission reached
// ("currentMission", 0-based): the entry with the largest `from` at or below it,
// in the player's language.
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace cf {

class GoalText : public Component {
    CF_COMPONENT(GoalText)
public:
    /// Per entry: the first mission index it is for, and its words in both languages.
    std::vector<int> from;
    std::vector<std::string> english, russian;

    void describe(Fields& f) override {
        f("from", from);
        f("english", english);
        f("russian", russian);
    }
    void update() override;

    /// The entry for `reached`, or -1 when none is (entries may come in any order).
    int entryFor(int reached) const;
};

}  // namespace cf
