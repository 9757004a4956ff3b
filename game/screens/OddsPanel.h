#pragma once
// The odds before the fight: a toggle on the battle screen opens a small panel with the
// chance of winning the battle as placed (and its 90 % interval), the typical battle
// length and how many humans typically survive. The panel follows the applied battle
// commands to know the placement, asks the engine's OddsService for an estimate of it
// whenever it changes while the panel is open, and shows the figures as they come.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleCommands.h"
#include "game/screens/OddsService.h"

namespace cf {

class GameManager;

class OddsPanel : public Component {
    CF_COMPONENT(OddsPanel)
public:
    /// The panel the toggle opens, and the toggle's own object (hidden once the fight begins).
    Ref<GameObject> panel;
    Ref<GameObject> toggle;
    /// The panel's lines: the chance, the length, the survivors, the battles played so far.
    Ref<Text> chanceText, lengthText, survivorsText, progressText;
    /// Copies of the battle each estimate plays. [Limit: >= 1]
    int trials = 32;

    void describe(Fields& f) override;
    void start() override;
    void update() override;
    void onDestroy() override;

    /// The toggle: opens the panel (and starts an estimate), or closes it.
    void Toggle();
    bool open() const { return m_open; }

    /// The battle as placed so far, as the odds' copies play it.
    const OddsSetup& setup() const { return m_setup; }
    /// The words of the panel's lines for `figures` (none finished: a waiting note).
    static std::string chanceLine(Engine& engine, const OddsFigures& figures);
    static std::string lengthLine(Engine& engine, const OddsFigures& figures);
    static std::string survivorsLine(Engine& engine, const OddsFigures& figures);
    static std::string progressLine(Engine& engine, const OddsFigures& figures);

private:
    void applied(const BattleCommand& c);
    void refresh();
    void show(const OddsFigures& f);
    void counts(int& humans, int& orcs) const;

    Ref<GameManager> m_manager;
    Event<const BattleCommand&, BattleCommands::When>::Id m_subscription = 0;
    OddsSetup m_setup, m_requested;
    bool m_open = false, m_fought = false, m_asked = false;
    int m_humans = 0, m_orcs = 0;  // units on the field after the last applied command
    OddsFigures m_shown{-1};
    int m_language = -1;
};

}  // namespace cf
