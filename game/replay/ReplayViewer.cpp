#include "game/replay/ReplayViewer.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "game/battle/BattleCommands.h"
#include "game/battle/PrefKeys.h"
#include "game/replay/ReplaySystem.h"

namespace cf {

void ReplayViewer::registerType() {
    ComponentRegistry::global()
        .add<ReplayViewer>()
        .op("TogglePause", &ReplayViewer::TogglePause)
        .op("SetViewerSpeed", &ReplayViewer::SetViewerSpeed);
}

void ReplayViewer::describe(Fields& f) {
    f("panel", panel);
    f("pauseLabel", pauseLabel);
    f("seekBar", seekBar);
    f("timeText", timeText);
    f("speedMarks", speedMarks);
}

std::string stepsAsClock(std::int64_t steps) {
    const long long seconds = static_cast<long long>(std::llround(static_cast<double>(steps) * Time::kStepSeconds));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld:%02lld", seconds / 60, seconds % 60);
    return buf;
}

void ReplayViewer::start() {
    if (Slider* bar = seekBar.get())
        m_seekSub = bar->onValueChanged.subscribe([this](float v) { m_dragged = v; });
}

void ReplayViewer::onDestroy() {
    if (Slider* bar = seekBar.get()) bar->onValueChanged.unsubscribe(m_seekSub);
}

void ReplayViewer::TogglePause() {
    if (ReplaySystem* replay = ReplaySystem::find(engine()); replay && replay->playing())
        replay->setViewerPaused(!replay->viewerPaused());
}

void ReplayViewer::SetViewerSpeed(const std::string& factor) {
    const auto v = readDouble(factor, 16.0);
    ReplaySystem* replay = ReplaySystem::find(engine());
    if (v && replay && std::ranges::find(kSpeeds, *v) != std::end(kSpeeds)) {
        replay->setViewerSpeed(*v);
        return;
    }
    Log::info("replay viewer: no speed " + factor + " (0.5, 1, 2, 4, 8 or 16)");
}

void ReplayViewer::update() {
    ReplaySystem* replay = ReplaySystem::find(engine());
    const bool playing = replay && replay->playing();
    if (playing && replay->runningAhead()) return;  // nothing is drawn until the seek lands
    if (panel && panel->activeSelf() != playing) panel->setActive(playing);
    if (!playing) return;
    if (auto* in = InputSystem::find(engine()); in && in->input().keyPressedThisFrame("space")) TogglePause();

    // The bar and the clock span the fight: 0 is the armies in place at FIGHT (where the viewer
    // opens), 1 the recorded end. The placing before it is no part of the battle watched.
    const std::int64_t length = std::max<std::int64_t>(1, replay->lengthSteps());
    const std::int64_t start = std::clamp<std::int64_t>(replay->fightStep() - 1, 0, length - 1);
    const std::int64_t span = length - start;
    Slider* bar = seekBar.get();
    const bool pressed = bar && bar->isPressed();
    // The jump happens once the bar is let go of: a drag is one seek, not one per position. A
    // tap (pressed and let go within one frame) or the pad's steps move it while not held.
    if (!pressed && m_dragged) {
        replay->seek(std::max<std::int64_t>(1, start + std::llround(static_cast<double>(*m_dragged) * static_cast<double>(span))));
        m_dragged.reset();
    }
    const std::int64_t shown =
        std::clamp<std::int64_t>(replay->seeking().value_or(replay->battleStep() - 1), start, length) - start;
    if (bar && !pressed) bar->setValueWithoutNotify(static_cast<float>(static_cast<double>(shown) / static_cast<double>(span)));
    if (!pressed) m_dragged.reset();
    if (timeText)
        timeText->text = stepsAsClock(pressed && m_dragged ? std::llround(*m_dragged * static_cast<double>(span)) : shown) +
                         " / " + stepsAsClock(span);
    if (pauseLabel) {
        const bool russian = engine().prefs().getInt(keys::kRus) == 1;
        pauseLabel->text = replay->viewerPaused() ? (russian ? "ИГРАТЬ" : "PLAY") : (russian ? "ПАУЗА" : "PAUSE");
    }
    for (std::size_t k = 0; k < speedMarks.size() && k < std::size(kSpeeds); ++k)
        if (GameObject* mark = speedMarks[k].get(); mark && mark->activeSelf() != (kSpeeds[k] == replay->viewerSpeed()))
            mark->setActive(kSpeeds[k] == replay->viewerSpeed());
}

}  // namespace cf
