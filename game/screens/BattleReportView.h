#pragma once
// The battle report beside the diamonds on the outcome panels: the length,
// each side's placed, lost and surviving units, the kills by troop kind, and a
// line chart of each side's living units over the battle's time, drawn with
// the UI toolkit (steps of thin rectangles, no pictures).
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/BattleReport.h"

namespace cf {

class BattleReportView : public Component {
    CF_COMPONENT(BattleReportView)
public:
    Ref<Text> lengthText, humansText, orcsText, killsText;
    /// The orcs' kills, when the layout gives them a line of their own (else under the humans').
    Ref<Text> orcKillsText;
    /// The chart's area; its lines are made as its children.
    Ref<RectTransform> chart;
    Color humanColor{0.31f, 0.56f, 0.91f, 1.f};
    Color orcColor{0.37f, 0.67f, 0.23f, 1.f};
    /// Line thickness in canvas units. [Limit: > 0]
    float lineWidth = 3.f;

    void describe(Fields& f) override;
    /// Fills the labels and the chart from `report` and shows the view.
    void show(const BattleReport& report);

    /// "m:ss" for a duration in seconds.
    static std::string clock(double seconds);

private:
    void drawSeries(const BattleReport& r, bool humans, int top, const Color& color);
    void line(float x, float y, float w, float h, const Color& color);
    void axisLabel(float x, float y, const std::string& words, TextAnchor align);
};

}  // namespace cf
