#include "game/replay/ReplayControls.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "game/battle/BattleCommands.h"
#include "game/battle/GameManager.h"
#include "game/replay/ReplaySystem.h"

namespace cf {

void BattleSpeed::registerType() {
    ComponentRegistry::global()
        .add<BattleSpeed>()
        .op("SetSpeed", &BattleSpeed::SetSpeed)
        .op("WatchAgain", &BattleSpeed::WatchAgain);
}

void BattleSpeed::describe(Fields& f) {
    f("panel", panel);
    f("marks", marks);
    f("replayBadge", replayBadge);
}

void BattleSpeed::SetSpeed(const std::string& factor) {
    const auto& speeds = BattleCommands::kSpeeds;
    if (const auto v = readDouble(factor, 16.0); v && std::ranges::find(speeds, *v) != std::end(speeds)) {
        BattleCommands::of(engine()).submit(BattleCommand::speed(*v));
        return;
    }
    Log::info("battle speed: no speed " + factor + " (0.5, 1, 2 or 4)");
}

void BattleSpeed::WatchAgain() {
    if (ReplaySystem* replay = ReplaySystem::find(engine())) replay->watchAgain();
}

void BattleSpeed::update() {
    const GameManager* gm = engine().single<GameManager>();
    BattleCommands& commands = BattleCommands::of(engine());
    // The fight runs from FIGHT! until the outcome panel comes up (the state stays Playing there).
    const bool fighting = gm && gm->myGameState == GameManager::GameState::Playing &&
                          !(gm->youEarned && gm->youEarned->activeSelf());
    // Keys 1 to 4 are free in the battle (A is the video money, K and V the captures).
    if (fighting)
        if (auto* in = InputSystem::find(engine()))
            for (int k = 0; k < 4; ++k)
                if (in->input().keyPressedThisFrame(std::to_string(k + 1)))
                    commands.submit(BattleCommand::speed(BattleCommands::kSpeeds[k]));
    const double chosen = commands.chosenSpeed();
    const ReplaySystem* replay = ReplaySystem::find(engine());
    const bool playing = replay && replay->playing();
    // A recorded battle is shown at the viewer's speed, whatever speed its player chose; the
    // viewer has speed buttons of its own.
    engine().setSpeed(playing ? replay->viewerSpeed() : fighting ? chosen : 1.0);
    const bool showPanel = fighting && !playing;
    if (panel && panel->activeSelf() != showPanel) panel->setActive(showPanel);
    for (std::size_t k = 0; k < marks.size() && k < 4; ++k)
        if (const bool on = BattleCommands::kSpeeds[k] == chosen; marks[k] && marks[k]->activeSelf() != on) marks[k]->setActive(on);
    if (replayBadge && replayBadge->activeSelf() != playing) replayBadge->setActive(playing);
}

// No further update will reset the engine once this component is gone, so a speed of 4 would
// otherwise outlast the battle.
void BattleSpeed::onDestroy() { engine().setSpeed(1.0); }

}  // namespace cf
