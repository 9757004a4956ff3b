/*
 * Mirrors the placement from applied battle commands and turns it into estimate requests and lines
 * of text. applied() records what was placed, refresh() adds the mode, mission and stored values
 * and asks the OddsService when the result differs from the last request, and update() polls the
 * figures and rewrites the lines when they or the language change. m_asked marks a request this
 * panel has not stopped yet, and each stop() depends on it. Once a fight has begun, m_fought keeps
 * the panel shut.
 */
#include "game/screens/OddsPanel.h"

#include <cmath>

#include "engine/scene/Engine.h"
#include "game/battle/GameManager.h"
#include "game/battle/PrefKeys.h"
#include "game/screens/BattleReportView.h"
#include "game/screens/BilingualText.h"

namespace cf {

namespace {
std::string percent(double share) { return std::to_string(std::lround(share * 100.0)) + " %"; }
}  // namespace

void OddsPanel::describe(Fields& f) {
    f("panel", panel);
    f("toggle", toggle);
    f("chanceText", chanceText);
    f("lengthText", lengthText);
    f("survivorsText", survivorsText);
    f("progressText", progressText);
    f("trials", trials);
}

std::string OddsPanel::chanceLine(Engine& e, const OddsFigures& f) {
    if (f.trials == 0) return std::string(chooseText(e, "Place troops to see your odds", "Расставьте войска, чтобы увидеть шансы"));
    if (f.finished == 0) return std::string(chooseText(e, "Chance of winning: …", "Шанс победы: …"));
    // A winRate of 0.625 with bounds 0.48 and 0.75 reads "Chance of winning: 63 % (90 %: 48–75
    // %)"; the low bound goes without its sign because the high one carries it.
    return std::string(chooseText(e, "Chance of winning: ", "Шанс победы: ")) + percent(f.winRate) + " (90 %: " +
           std::to_string(std::lround(f.low * 100.0)) + "–" + percent(f.high) + ")";
}

std::string OddsPanel::lengthLine(Engine& e, const OddsFigures& f) {
    if (f.finished == 0) return {};
    return std::string(chooseText(e, "Typical battle: ", "Обычно битва длится ")) + BattleReportView::clock(f.medianDuration);
}

std::string OddsPanel::survivorsLine(Engine& e, const OddsFigures& f) {
    if (f.finished == 0) return {};
    const long n = std::lround(f.survivors);
    return std::string(chooseText(e, "Humans typically left: ", "Обычно выживает людей: ")) + std::to_string(n);
}

std::string OddsPanel::progressLine(Engine& e, const OddsFigures& f) {
    if (f.trials == 0) return {};
    return std::to_string(f.finished) + "/" + std::to_string(f.trials) +
           std::string(chooseText(e, " battles played", " битв сыграно"));
}

void OddsPanel::start() {
    m_manager = engine().findObjectOfType<GameManager>();
    // These counts are the baseline for applied(), so units already standing are not taken for the
    // first command's placement.
    counts(m_humans, m_orcs);
    m_subscription = BattleCommands::of(engine()).onApplied.subscribe(
        [this](const BattleCommand& c, BattleCommands::When) { applied(c); });
    if (GameObject* p = panel.get()) p->setActive(false);
}

void OddsPanel::onDestroy() {
    // The handler captures this component, so it has to be removed before the component is gone.
    BattleCommands::of(engine()).onApplied.unsubscribe(m_subscription);
    if (m_asked)
        if (auto* service = engine().system<OddsService>()) service->stop();
}

void OddsPanel::counts(int& humans, int& orcs) const {
    const GameManager* gm = m_manager.get();
    humans = gm ? gm->troopsonField : 0;
    orcs = gm ? gm->orcsInField : 0;
}

void OddsPanel::applied(const BattleCommand& c) {
    int humans = 0, orcs = 0;
    counts(humans, orcs);
    const GameManager* gm = m_manager.get();
    using K = BattleCommand::Kind;
    // A placement is recorded only if the count of the side being placed has grown: with 4 humans
    // before and 4 after, the command put nothing down and the list stays as it was.
    if (c.kind == K::Place && gm && (gm->humanspawn ? humans > m_humans : orcs > m_orcs)) {
        // The troop the rules placed: a command without one places the troop chosen before.
        m_setup.placements.push_back({gm->currentTroop, !gm->humanspawn, c.point.x, c.point.z});
    } else if (c.kind == K::MassFill && gm && !gm->missionMode() &&
               gm->myGameState == GameManager::GameState::BeforePlay) {
        // A fill replaces every unit placed so far.
        m_setup.placements.clear();
        m_setup.massFill = c.count;
    } else if (c.kind == K::Fight && gm && gm->myGameState != GameManager::GameState::BeforePlay) {
        // Nothing here clears m_fought again, so Toggle() and refresh() return early from now on.
        m_fought = true;
        m_open = false;
        if (GameObject* p = panel.get()) p->setActive(false);
        if (GameObject* t = toggle.get()) t->setActive(false);
        if (m_asked)
            if (auto* service = engine().system<OddsService>()) service->stop();
        m_asked = false;
    }
    // Stored after every command, whatever its kind, so the next placement is compared with the
    // field as it now stands, a mass fill included.
    m_humans = humans;
    m_orcs = orcs;
    refresh();
}

void OddsPanel::Toggle() {
    if (m_fought) return;
    m_open = !m_open;
    if (GameObject* p = panel.get()) p->setActive(m_open);
    if (!m_open && m_asked) {
        // Nobody looks: the cores go back to the player.
        if (auto* service = engine().system<OddsService>()) service->stop();
        m_asked = false;
    }
    // A trials value of -1 differs from the default figures, so the update() below writes the
    // lines on opening even when no estimate was requested.
    m_shown = OddsFigures{-1};
    refresh();
    update();
}

void OddsPanel::refresh() {
    if (!m_open || m_fought) return;
    OddsSetup next = m_setup;
    const GameManager* gm = m_manager.get();
    next.sandbox = gm && !gm->missionMode();
    next.mission = gm ? gm->currentMis : 0;
    next.stored.clear();
    Preferences& prefs = engine().prefs();
    for (int i = 0; i < keys::kTroopCount; ++i) next.stored.emplace_back(keys::troopKey(i), prefs.getInt(keys::troopKey(i)));
    next.stored.emplace_back(keys::kVideoMoney, prefs.getInt(keys::kVideoMoney));
    auto* service = engine().system<OddsService>();
    const bool empty = next.placements.empty() && next.massFill == 0;
    // An equal setup leaves the running estimate alone, since a new request would drop its
    // progress. After closing, m_asked is false, so reopening asks again even for an unchanged
    // placement.
    if (service && !empty && (!m_asked || !(next == m_requested))) {
        m_requested = next;
        // A trials field of 0 or less is raised to 1, the least the service accepts.
        service->estimate(m_requested, trials < 1 ? 1 : trials);
        m_asked = true;
    } else if (empty && m_asked) {
        if (service) service->stop();
        m_asked = false;
    }
    // Reached only with the panel open; while it is closed, applied() goes on collecting
    // placements in m_setup.
    m_setup = next;
}

void OddsPanel::update() {
    if (!m_open) return;
    auto* service = engine().system<OddsService>();
    // With no request in hand the default figures apply, and their zero trials make chanceLine()
    // ask for troops.
    const OddsFigures f = m_asked && service ? service->figures() : OddsFigures{};
    const int language = russianChosen(engine()) ? 1 : 0;
    if (f == m_shown && language == m_language) return;
    m_shown = f;
    m_language = language;
    show(f);
}

void OddsPanel::show(const OddsFigures& f) {
    Engine& e = engine();
    if (Text* t = chanceText.get()) t->text = chanceLine(e, f);
    if (Text* t = lengthText.get()) t->text = lengthLine(e, f);
    if (Text* t = survivorsText.get()) t->text = survivorsLine(e, f);
    if (Text* t = progressText.get()) t->text = progressLine(e, f);
}

}  // namespace cf
