#pragma once
// What the troop panels tell the player before the fight: the chosen group's
// tab and the chosen troop's button stand out, a troop that needs a video
// wears a lock badge, and a tap that places nothing says why in a short note
// that fades (the placement rules themselves stay silent; this listens to
// GameManager::onTapRefused).
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/GameManager.h"

namespace cf {

class PlacementFeedback : public Component {
    CF_COMPONENT(PlacementFeedback)
public:
    /// The note; its object is shown for a refusal and hidden once it has faded.
    Ref<Text> note;
    /// Real seconds a note shows at full strength, then fades over fadeSeconds. [Limit: >= 0]
    float noteSeconds = 1.4f;
    float fadeSeconds = 0.6f;
    /// Group tabs and the group panel each opens (same index).
    std::vector<Ref<Image>> tabs;
    std::vector<Ref<GameObject>> groups;
    /// Troop buttons and their troop indices; humans also carry a lock badge each (same index).
    std::vector<Ref<Image>> humanButtons;
    std::vector<int> humanIndices;
    std::vector<Ref<GameObject>> locks;
    std::vector<Ref<Image>> orcButtons;
    std::vector<int> orcIndices;
    /// Tint of the chosen tab and button.
    Color highlight{0.89f, 0.71f, 0.24f, 1.f};

    void describe(Fields& f) override;
    void start() override;
    void update() override;
    void onDestroy() override;

    /// Shows the note for `why` now.
    void showRefusal(GameManager::TapRefusal why);
    /// The note's words for `why`, in the chosen language.
    static std::string_view refusalText(Engine& engine, GameManager::TapRefusal why);

private:
    void mark(std::vector<Ref<Image>>& images, std::vector<Color>& base, size_t i, bool on);

    Ref<GameManager> m_manager;
    Event<GameManager::TapRefusal>::Id m_subscription = 0;
    double m_noteAge = 0.0;
    Color m_noteColor, m_outlineColor;
    std::vector<Color> m_tabColors, m_humanColors, m_orcColors;
};

}  // namespace cf
