/*
 * Turns a finished report into label texts and a chart built from thin UI rectangles. show()
 * writes the texts, empties the chart area, works out one vertical scale for both sides and draws
 * each side with drawSeries() before adding the axis words. Lines and labels are children of the
 * chart, placed from its lower left corner, so clearing those children clears the whole drawing.
 */
#include "game/screens/BattleReportView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Engine.h"
#include "engine/ui/Image.h"
#include "game/screens/BilingualText.h"

namespace cf {

namespace {
// More points than this are thinned out: the chart is a few hundred units wide.
constexpr size_t kMaxPoints = 120;
}

void BattleReportView::describe(Fields& f) {
    f("lengthText", lengthText);
    f("humansText", humansText);
    f("orcsText", orcsText);
    f("killsText", killsText);
    f("orcKillsText", orcKillsText);
    f("chart", chart);
    f("humanColor", humanColor);
    f("orcColor", orcColor);
    f("lineWidth", lineWidth);
}

// Rounds to whole seconds before splitting, so the seconds never read 60: 125.6 becomes 126 and
// gives "2:06". Negative input gives "0:00".
std::string BattleReportView::clock(double seconds) {
    const long s = std::lround(std::max(0.0, seconds));
    const long sec = s % 60;
    return std::to_string(s / 60) + ":" + (sec < 10 ? "0" : "") + std::to_string(sec);
}

void BattleReportView::show(const BattleReport& r) {
    Engine& e = engine();
    const bool ru = russianChosen(e);
    auto side = [&](const char* en, const char* rus, const BattleReport::Side& s) {
        if (ru)
            return std::string(rus) + ": выставлено " + std::to_string(s.placed) + ", потеряно " + std::to_string(s.lost) +
                   ", осталось " + std::to_string(s.surviving);
        return std::string(en) + ": " + std::to_string(s.placed) + " placed, " + std::to_string(s.lost) + " lost, " +
               std::to_string(s.surviving) + " left";
    };
    if (Text* t = lengthText.get())
        t->text = std::string(chooseText(e, "Battle length ", "Длительность битвы ")) + clock(r.duration);
    if (Text* t = humansText.get()) t->text = side("Humans", "Люди", r.humans);
    if (Text* t = orcsText.get()) t->text = side("Orcs", "Орки", r.orcs);
    if (Text* t = killsText.get()) {
        // One line per side: whose kills they are, then the killers' kinds by count.
        std::vector<BattleReport::Kills> kills = r.kills;
        // Sorts a copy, as the report is const. The sort is stable, so kinds with equal counts
        // stay in the order of their first kill.
        std::stable_sort(kills.begin(), kills.end(), [](const auto& a, const auto& b) { return a.count > b.count; });
        auto sideKills = [&](bool human) {
            std::string s(human ? chooseText(e, "Humans' kills: ", "Убили люди: ") : chooseText(e, "Orcs' kills: ", "Убили орки: "));
            bool any = false;
            for (const BattleReport::Kills& k : kills) {
                if (k.human != human) continue;
                if (any) s += ", ";
                // A kind without a Russian title is shown by its English one.
                s += (ru && !k.russian.empty() ? k.russian : k.title) + " " + std::to_string(k.count);
                any = true;
            }
            if (!any) s += chooseText(e, "none", "никого");
            return s;
        };
        if (Text* o = orcKillsText.get()) {
            t->text = sideKills(true);
            o->text = sideKills(false);
        } else {
            t->text = sideKills(true) + "\n" + sideKills(false);
        }
    }
    if (RectTransform* c = chart.get()) {
        // Clears what an earlier show() drew, so a second report does not pile up on the first.
        for (GameObject* child : c->gameObject().children()) e.destroy(*child);
        // Starts at 1 so that drawSeries() never divides by zero when both sides are empty
        // throughout.
        int top = 1;
        for (const auto& p : r.chart) top = std::max({top, p.humans, p.orcs});
        // An eighth, rounded up: a peak of 20 gives 20 + 3 = 23, and a peak of 1 gives 2.
        top += (top + 7) / 8;  // headroom, so a full line does not run along the top edge
        drawSeries(r, false, top, orcColor);
        drawSeries(r, true, top, humanColor);
        // The axes' words: units up the side, game time along the bottom.
        const Vec2 size = c->size();
        const std::string units(chooseText(e, " units", " бойцов"));
        axisLabel(4.f, size.y - 22.f, std::to_string(top) + units, TextAnchor::UpperLeft);
        axisLabel(4.f, 2.f, "0", TextAnchor::LowerLeft);
        axisLabel(size.x - 124.f, 2.f, clock(r.chart.empty() ? r.duration : r.chart.back().time), TextAnchor::LowerRight);
        axisLabel(size.x * 0.5f - 60.f, 2.f, std::string(chooseText(e, "time", "время")), TextAnchor::LowerCenter);
    }
    gameObject().setActive(true);
}

// x and y are the lower left corner of a box 120 wide and 20 high, and align places the words
// inside it. Hence the caller's offsets: size.x - 124 leaves a margin of 4 at the right edge, and
// half the width minus 60 centres the box.
void BattleReportView::axisLabel(float x, float y, const std::string& words, TextAnchor align) {
    GameObject* o = engine().createObject("Axis", &chart->gameObject());
    auto* rt = o->addComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.f, 0.f};
    rt->anchoredPosition = {x, y};
    rt->sizeDelta = {120.f, 20.f};
    auto* t = o->addComponent<Text>();
    t->text = words;
    t->fontSize = 14;
    t->color = Color{0.17f, 0.11f, 0.05f, 0.85f};
    t->alignment = align;
    t->raycastTarget = false;
}

void BattleReportView::line(float x, float y, float w, float h, const Color& color) {
    GameObject* o = engine().createObject("Line", &chart->gameObject());
    auto* rt = o->addComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.f, 0.f};
    rt->anchoredPosition = {x, y};
    // Neither side gets thinner than lineWidth, so a very short step still shows.
    rt->sizeDelta = {std::max(w, lineWidth), std::max(h, lineWidth)};
    auto* img = o->addComponent<Image>();
    img->color = color;
    img->raycastTarget = false;
}

void BattleReportView::drawSeries(const BattleReport& r, bool humans, int top, const Color& color) {
    if (r.chart.empty()) return;
    const Vec2 size = chart->size();
    // One line thickness is held back, so a rectangle starting at the far right or at the top
    // value still ends inside the chart.
    const float w = size.x - lineWidth, h = size.y - lineWidth;
    // The floor avoids a division by zero when the result comes at the same game time as the
    // start.
    const double duration = std::max(r.chart.back().time, 1e-3);
    // Rounded up, so the thinned list stays within kMaxPoints: 300 samples give a step of 3 and
    // 100 points, while up to 120 samples are all kept.
    const size_t step = (r.chart.size() + kMaxPoints - 1) / kMaxPoints;
    std::vector<const BattleReport::Sample*> points;
    for (size_t i = 0; i < r.chart.size(); i += step) points.push_back(&r.chart[i]);
    // Thinning can skip the last sample, which holds the result. With 300 samples the loop ends at
    // index 297, so 299 is added here.
    if (points.back() != &r.chart.back()) points.push_back(&r.chart.back());
    auto px = [&](const BattleReport::Sample* s) { return float(s->time / duration) * w; };
    auto py = [&](const BattleReport::Sample* s) { return float(humans ? s->humans : s->orcs) / float(top) * h; };
    // A step line: level from each point to the next, then up or down to the next value.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const float x0 = px(points[i]), x1 = px(points[i + 1]), y0 = py(points[i]), y1 = py(points[i + 1]);
        // The extra lineWidth fills the corner where the level piece meets the upright one. The
        // upright starts at the lower of the two values, so rises and falls are drawn alike.
        line(x0, y0, x1 - x0 + lineWidth, lineWidth, color);
        if (y1 != y0) line(x1, std::min(y0, y1), lineWidth, std::fabs(y1 - y0) + lineWidth, color);
    }
    // A single sample has no next point to run to, so it is drawn as one level line across the
    // full width.
    if (points.size() == 1) line(0.f, py(points[0]), w, lineWidth, color);
}

}  // namespace cf
