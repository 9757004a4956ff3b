/*
 * Follows one battle from the first update that finds the manager in Playing to the first that
 * finds a result panel showing. update() drives begin(), sample() and finish() in that order,
 * while kills arrive between updates through the KillLog subscription. m_started and m_finished
 * are never set back, so one component yields one report.
 */
#include "game/screens/BattleRecorder.h"

#include "engine/scene/Engine.h"
#include "game/battle/GameManager.h"
#include "game/screens/BattleReportView.h"
#include "game/screens/TroopKind.h"
#include "game/units/AI.h"
#include "game/units/KillLog.h"

namespace cf {

void BattleRecorder::describe(Fields& f) {
    f("resultPanels", resultPanels);
    f("sampleSeconds", sampleSeconds);
    f("view", view);
    // The report's figures, for dumps and scripts (read them; writing changes nothing that matters).
    f("started", m_started);
    f("finished", m_finished);
    f("humansPlaced", m_report.humans.placed);
    f("humansLost", m_report.humans.lost);
    f("humansSurviving", m_report.humans.surviving);
    f("orcsPlaced", m_report.orcs.placed);
    f("orcsLost", m_report.orcs.lost);
    f("orcsSurviving", m_report.orcs.surviving);
    f("chartLastHumans", m_lastHumans);
    f("chartLastOrcs", m_lastOrcs);
}

void BattleRecorder::start() {
    m_killSubscription = KillLog::install(engine()).onKill.subscribe([this](const AI& killer, const AI&) {
        // Kills outside the span from begin() to finish() are dropped, so a closed report no
        // longer changes.
        if (!m_started || m_finished) return;
        const TroopKind* k = killer.gameObject().getComponent<TroopKind>();
        // A killer without a TroopKind is counted under its object's name, which then serves as
        // both titles too.
        const std::string kind = k ? k->kind : killer.gameObject().name();
        for (BattleReport::Kills& e : m_report.kills)
            if (e.kind == kind) {
                ++e.count;
                return;
            }
        m_report.kills.push_back({kind, k ? k->title : kind, k ? k->russian : kind,
                                  killer.gameObject().compareTag("Player"), 1});
    });
}

void BattleRecorder::onDestroy() {
    // Looked up rather than installed, since the log may already be gone when the scene is torn
    // down.
    if (KillLog* log = engine().system<KillLog>()) log->onKill.unsubscribe(m_killSubscription);
}

int BattleRecorder::living(const char* tag) const {
    int n = 0;
    engine().forEachWithTag(tag, [&](GameObject& o) {
        if (AI* ai = o.getComponent<AI>(); ai && !ai->dead && ai->health > 0.f) ++n;
    });
    return n;
}

void BattleRecorder::begin() {
    m_started = true;
    m_startTime = m_lastSample = engine().time().time();
    m_report = {};
    m_report.humans.placed = living("Player");
    m_report.orcs.placed = living("Enemy");
    // The point at time 0 reuses the placed counts, so the chart starts exactly at them and
    // finish() has a first point to build on.
    m_report.chart.push_back({0.0, m_report.humans.placed, m_report.orcs.placed});
}

void BattleRecorder::sample() {
    const double now = engine().time().time();
    m_lastSample = now;
    m_report.chart.push_back({now - m_startTime, living("Player"), living("Enemy")});
}

void BattleRecorder::update() {
    GameManager* gm = engine().single<GameManager>();
    if (!m_started) {
        if (gm && gm->myGameState == GameManager::GameState::Playing) begin();
        return;
    }
    if (m_finished) return;
    for (const Ref<GameObject>& p : resultPanels)
        if (p && p->activeInHierarchy()) return finish();
    // A sampleSeconds of zero or less falls back to 0.5 instead of adding a point every frame.
    if (engine().time().time() - m_lastSample >= double(sampleSeconds > 0.f ? sampleSeconds : 0.5f)) sample();
}

void BattleRecorder::finish() {
    if (!m_started || m_finished) return;
    m_finished = true;
    // The last sample comes first because all the figures below are read from it. With 20 humans
    // placed and 7 in this sample, 13 are lost. The report's end and the chart's last point
    // therefore always agree.
    sample();
    m_report.duration = m_report.chart.back().time;
    m_report.humans.surviving = m_report.chart.back().humans;
    m_report.orcs.surviving = m_report.chart.back().orcs;
    m_report.humans.lost = m_report.humans.placed - m_report.humans.surviving;
    m_report.orcs.lost = m_report.orcs.placed - m_report.orcs.surviving;
    m_lastHumans = m_report.chart.back().humans;
    m_lastOrcs = m_report.chart.back().orcs;
    if (BattleReportView* v = view.get()) v->show(m_report);
}

}  // namespace cf
