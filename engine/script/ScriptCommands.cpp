// The engine's own script commands; platform and game layers add theirs with addCommand.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/Engine.h"
#include "engine/script/FieldText.h"
#include "engine/script/Script.h"
#include "engine/script/StateDump.h"

namespace cf {

namespace {

// The whole word must be the number: from_chars skips no spaces and stops at the first odd
// character, so "12x", " 5" and "" are refused, as is a value beyond long. Read `out` only after
// true.
bool toLong(const std::string& s, long& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// strtod alone would take "1.5s" as 1.5, so parsing must reach the word's end; an empty word would
// meet that test and is refused separately. "nan" and an overflowing "1e999" fail the finite
// check.
bool toDouble(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

// "Type.member" -> ("Type", "member")
bool splitDotted(const std::string& s, std::string& type, std::string& member) {
    // The first dot splits, so the member may hold dots itself:
    // "CanvasScaler.referenceResolution.x" gives "CanvasScaler" and "referenceResolution.x". A
    // word with nothing before or after that dot is refused.
    auto dot = s.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == s.size()) return false;
    type = s.substr(0, dot);
    member = s.substr(dot + 1);
    return true;
}

// A plain name falls back to findIncludingInactive only when find has no answer, so a match from
// find wins. A path "A/B/C" needs a live root named A, whose findChild gets "B/C"; roots sharing
// the name are tried in turn until one has the child.
GameObject* findObject(Engine& e, const std::string& nameOrPath) {
    if (nameOrPath.find('/') == std::string::npos) {
        if (auto* o = e.find(nameOrPath)) return o;
        return e.findIncludingInactive(nameOrPath);
    }
    std::string_view p = nameOrPath;
    size_t slash = p.find('/');
    for (GameObject* r : e.roots())
        if (r->isLive() && r->name() == p.substr(0, slash))
            if (auto* g = r->findChild(p.substr(slash + 1))) return g;
    return nullptr;
}

// Resolves "[OBJECT] Type.member" at the start of args; `next` is the index after it.
ScriptResult resolveTarget(Engine& e, const ScriptLine& l, Component*& comp, std::string& member, size_t& next) {
    std::string type;
    // The first word decides the form: "Timer.left 5" names the target at once and sets `next` to
    // 1, "Door Timer.left 5" goes through the object and sets it to 2. args[0] is read unchecked,
    // so a command using this needs a minimum of at least one word.
    if (splitDotted(l.args[0], type, member)) {
        comp = e.findComponent(type);
        if (!comp) return ScriptResult::error("no active component " + type);
        next = 1;
        return ScriptResult::ok();
    }
    if (l.args.size() < 2 || !splitDotted(l.args[1], type, member))
        return ScriptResult::error("expected COMPONENT.NAME or OBJECT COMPONENT.NAME");
    GameObject* o = findObject(e, l.args[0]);
    if (!o) return ScriptResult::error("no object " + l.args[0]);
    comp = o->getComponent(type);
    if (!comp) return ScriptResult::error("object " + l.args[0] + " has no component " + type);
    next = 2;
    return ScriptResult::ok();
}

ScriptResult fieldTarget(ScriptRunner& r, const ScriptLine& l, std::optional<FieldSlot>& slot, size_t& next) {
    Component* comp = nullptr;
    std::string member;
    if (auto res = resolveTarget(r.engine(), l, comp, member, next); res.status != ScriptStatus::Ok) return res;
    // Two words meet the minimum of set and expect.field, yet "Door Timer.left" spends both on the
    // target; this check keeps the callers from reading args[next] past the end.
    if (next >= l.args.size()) return ScriptResult::error("a value is missing");
    std::string error;
    slot = findFieldSlot(*comp, member, error);
    if (!slot) return ScriptResult::error(error);
    return ScriptResult::ok();
}

}  // namespace

// The handlers share one convention: error means the command could not be carried out, failed
// means an expectation was not met. The run's exit status tells them apart, so an unusable word in
// an expect command answers error.
void ScriptRunner::addBuiltins() {
    addCommand("prefs.clear", 0, 0, [](ScriptRunner& r, const ScriptLine&) {
        r.engine().prefs().deleteAll();
        return ScriptResult::ok();
    });
    addCommand("prefs.set", 2, 2, [](ScriptRunner& r, const ScriptLine& l) {
        long v;
        // long can be 64 bits wide, so the range is tested before the cast: 3000000000 is refused
        // instead of being stored as another number.
        if (!toLong(l.args[1], v) || v < INT32_MIN || v > INT32_MAX)
            return ScriptResult::error("\"" + l.args[1] + "\" is not a 32-bit integer");
        r.engine().prefs().setInt(l.args[0], static_cast<int>(v));
        return ScriptResult::ok();
    });
    addCommand("prefs.setf", 2, 2, [](ScriptRunner& r, const ScriptLine& l) {
        double v;
        // Stored values are 32-bit floats: a number beyond their range would be stored as infinity.
        if (!toDouble(l.args[1], v) || std::fabs(v) > std::numeric_limits<float>::max())
            return ScriptResult::error("\"" + l.args[1] + "\" is not a 32-bit float");
        r.engine().prefs().setFloat(l.args[0], static_cast<float>(v));
        return ScriptResult::ok();
    });
    addCommand("scene", 1, 1, [](ScriptRunner& r, const ScriptLine& l) {
        auto& scenes = r.engine().scenes();
        long index;
        int buildIndex = toLong(l.args[0], index) ? static_cast<int>(index) : scenes.buildIndexOf(l.args[0]);
        if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes.buildList().size()))
            return ScriptResult::error("no scene " + l.args[0] + " in the build");
        const std::string& name = scenes.buildList()[buildIndex];
        scenes.loadScene(buildIndex);
        // The load takes effect at a frame's end, as in the game; do that end now.
        r.engine().endOfFrame();
        // The outcome is read from the active scene's name, since loadScene is only a request
        // until endOfFrame has run.
        if (scenes.activeScene().name != name) return ScriptResult::error("scene " + name + " did not load (see the log)");
        return ScriptResult::ok();
    });
    addCommand("frames", 1, 1, [](ScriptRunner& r, const ScriptLine& l) {
        long n;
        if (!toLong(l.args[0], n) || n < 0) return ScriptResult::error("\"" + l.args[0] + "\" is not a frame count");
        r.runFrames(n);
        return ScriptResult::ok();
    });
    addCommand("seconds", 1, 1, [](ScriptRunner& r, const ScriptLine& l) {
        double s;
        if (!toDouble(l.args[0], s) || s < 0) return ScriptResult::error("\"" + l.args[0] + "\" is not a duration");
        // The frame count must fit the counter: 1e300 seconds would overflow it and run nothing.
        const double frames = std::ceil(s / r.frameTime() - 1e-9);
        // The negated less-than refuses NaN too. The bound is strict because the maximum of a
        // 64-bit long rounds up to 2^63 as a double, which no longer fits.
        if (!(frames < static_cast<double>(std::numeric_limits<long>::max())))
            return ScriptResult::error("\"" + l.args[0] + "\" seconds are more frames than a run can count");
        r.runFrames(std::max(0L, static_cast<long>(frames)));
        return ScriptResult::ok();
    });
    addCommand("call", 1, 3, [](ScriptRunner& r, const ScriptLine& l) {
        Component* comp = nullptr;
        std::string op;
        size_t next = 0;
        if (auto res = resolveTarget(r.engine(), l, comp, op, next); res.status != ScriptStatus::Ok) return res;
        // The limit of three words leaves room for the object form; after a lone "Timer.left" two
        // more words would pass it, so the rest is counted from `next`.
        if (l.args.size() > next + 1) return ScriptResult::error("too many arguments");
        if (!comp->type() || !comp->type()->op(op))
            return ScriptResult::error(std::string(comp->typeName()) + " has no operation " + op);
        comp->call(op, next < l.args.size() ? l.args[next] : std::string());
        return ScriptResult::ok();
    });
    addCommand("set", 2, 3, [](ScriptRunner& r, const ScriptLine& l) {
        std::optional<FieldSlot> slot;
        size_t next = 0;
        if (auto res = fieldTarget(r, l, slot, next); res.status != ScriptStatus::Ok) return res;
        std::string error;
        if (!writeFieldText(*slot, l.args[next], error)) return ScriptResult::error(error);
        return ScriptResult::ok();
    });
    addCommand("expect.field", 2, 3, [](ScriptRunner& r, const ScriptLine& l) {
        std::optional<FieldSlot> slot;
        size_t next = 0;
        if (auto res = fieldTarget(r, l, slot, next); res.status != ScriptStatus::Ok) return res;
        std::string found;
        if (!fieldMatches(*slot, l.args[next], found)) return ScriptResult::failed("found \"" + found + "\"");
        return ScriptResult::ok();
    });
    addCommand("expect.log", 1, 1, [](ScriptRunner& r, const ScriptLine& l) {
        // The whole captured log is searched, so a line from before the previous command counts as
        // well. The lines are fetched only for the report.
        if (r.log().contains(l.args[0])) return ScriptResult::ok();
        auto lines = r.log().lines();
        return ScriptResult::failed("no such line among " + std::to_string(lines.size()) + " log lines" +
                                    (lines.empty() ? "" : "; the last is \"" + lines.back() + "\""));
    });
    addCommand("expect.nolog", 1, 1, [](ScriptRunner& r, const ScriptLine& l) {
        int n = r.log().count(l.args[0]);
        if (n == 0) return ScriptResult::ok();
        return ScriptResult::failed("the line was logged " + std::to_string(n) + " time(s)");
    });
    addCommand("expect.prefs", 2, 2, [](ScriptRunner& r, const ScriptLine& l) {
        auto& p = r.engine().prefs();
        double want;
        if (!toDouble(l.args[1], want)) return ScriptResult::error("\"" + l.args[1] + "\" is not a number");
        // A key stored as a float compares as a float; so does a value written with a point.
        const bool isFloat = l.args[1].find_first_of(".eE") != std::string::npos ||
                             !std::isnan(p.getFloat(l.args[0], NAN));
        if (isFloat) {
            float have = p.getFloat(l.args[0]);
            // The stored float is compared as a double, and 0.1 as a float is not the double 0.1;
            // the tolerance of 0.001 absorbs that difference.
            if (std::fabs(have - want) <= 1e-3) return ScriptResult::ok();
            return ScriptResult::failed("found " + std::to_string(have));
        }
        int have = p.getInt(l.args[0]);
        if (have == want) return ScriptResult::ok();
        // hasKey shapes only the message: an absent key passes when getInt's fallback equals the
        // wanted number.
        return ScriptResult::failed("found " + std::to_string(have) + (p.hasKey(l.args[0]) ? "" : " (absent)"));
    });
    addCommand("expect.count", 2, 2, [](ScriptRunner& r, const ScriptLine& l) {
        long want;
        if (!toLong(l.args[1], want)) return ScriptResult::error("\"" + l.args[1] + "\" is not a count");
        long have = static_cast<long>(r.engine().findWithTag(l.args[0]).size());
        if (have == want) return ScriptResult::ok();
        return ScriptResult::failed("found " + std::to_string(have));
    });
    addCommand("expect.active", 2, 2, [](ScriptRunner& r, const ScriptLine& l) {
        if (l.args[1] != "true" && l.args[1] != "false") return ScriptResult::error("expected true or false");
        GameObject* o = findObject(r.engine(), l.args[0]);
        // A missing object counts as not active, so "false" passes for one that is gone, while
        // "true" is a failed expectation and not an error.
        if (!o) return l.args[1] == "false" ? ScriptResult::ok() : ScriptResult::failed("no object " + l.args[0]);
        bool want = l.args[1] == "true";
        if (o->activeInHierarchy() == want) return ScriptResult::ok();
        return ScriptResult::failed(o->activeInHierarchy() ? "it is active" : "it is not active");
    });
    addCommand("dump", 1, 1, [](ScriptRunner& r, const ScriptLine& l) {
        // Binary mode keeps the line ends as written on Windows too, and trunc replaces an earlier
        // dump.
        std::ofstream out(l.args[0], std::ios::binary | std::ios::trunc);
        if (!out) return ScriptResult::error("cannot write " + l.args[0]);
        out << dumpState(r.engine()) << "\n";
        // Buffered bytes reach the file at close; a full disk shows only there.
        out.close();
        if (!out) return ScriptResult::error("cannot write " + l.args[0]);
        return ScriptResult::ok();
    });
    addCommand("quit", 0, 0, [](ScriptRunner&, const ScriptLine&) { return ScriptResult{ScriptStatus::Quit, {}}; });
}

}  // namespace cf
