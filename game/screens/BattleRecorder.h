#pragma once
// Records the battle report of the scene's battle: from the moment the fight
// begins (GameManager in Playing) it samples each side's living units, counts
// the kills the units report (KillLog), and when a result panel shows it
// closes the report and hands it to the view on the outcome panels.
#include <cstdint>
#include <vector>

#include "engine/scene/GameObject.h"
#include "game/screens/BattleReport.h"
#include "game/screens/BattleReportView.h"

namespace cf {

class BattleRecorder : public Component {
    CF_COMPONENT(BattleRecorder)
public:
    /// The panels whose appearance ends the battle (won, lost, either side in the sandbox).
    std::vector<Ref<GameObject>> resultPanels;
    /// Game seconds between two points of the chart. [Limit: > 0]
    float sampleSeconds = 0.5f;
    /// Shows the report once it is closed; may be none.
    Ref<BattleReportView> view;

    void describe(Fields& f) override;
    void start() override;
    void update() override;
    void onDestroy() override;

    const BattleReport& report() const { return m_report; }
    /// Closes the report now (also when no result panel showed): the survivors and the last point.
    void finish();

private:
    void begin();
    void sample();
    int living(const char* tag) const;

    BattleReport m_report;
    bool m_started = false, m_finished = false;
    int m_lastHumans = 0, m_lastOrcs = 0;  // the chart's last point, for dumps and scripts
    double m_startTime = 0.0, m_lastSample = 0.0;
    std::uint64_t m_killSubscription = 0;
};

}  // namespace cf
