/*
 * Builds the ad button configuration from JSON and keeps whatever is usable when the text is
 * flawed. parse starts from the complete set of empty entries made by the constructor and fills in
 * what the text supplies, while Problems gathers the complaints. load fetches the text, passes it
 * to parse and logs the resulting line.
 */
#include "game/adbridge/ADList.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace cf {

namespace {

using json = nlohmann::json;

// Collects what is wrong with an asset, for one log line.
struct Problems {
    std::vector<std::string> items;
    void add(std::string what) { items.push_back(std::move(what)); }
    std::string line() const {
        // An empty line means that nothing was wrong; load relies on this to stay silent.
        if (items.empty()) return {};
        constexpr size_t kShown = 6;  // a badly broken asset still gives a readable line
        std::string s = std::string(ADList::kAssetName) + ": ";
        for (size_t i = 0; i < items.size() && i < kShown; ++i) s += (i ? "; " : "") + items[i];
        // With eight problems, six are written out and the line continues "; and 2 more".
        if (items.size() > kShown) s += "; and " + std::to_string(items.size() - kShown) + " more";
        return s + "; what is missing reads as empty lists";
    }
};

std::string entryLabel(size_t i) {
    return "entry " + std::to_string(i) + " (" + std::string(adTypeName(static_cast<ADType>(i))) + ")";
}

void readFlag(const json& j, const char* key, bool& out, Problems& p) {
    auto it = j.find(key);
    // A missing flag keeps its default and is not reported. A flag of the wrong type also keeps
    // its default but is.
    if (it == j.end()) return;
    if (it->is_boolean()) out = it->get<bool>();
    else p.add(std::string(key) + " is not true or false");
}

bool readAdType(const json& v, ADType& out) {
    if (v.is_number_integer()) {
        const auto i = v.get<long long>();
        // Checked before the cast, so that only values of real kinds become an ADType.
        if (i < 0 || i >= kADTypeCount) return false;
        out = static_cast<ADType>(i);
        return true;
    }
    // A fraction such as 1.0 ends here too: it is neither an integer nor a string. Names must
    // match exactly.
    if (!v.is_string()) return false;
    const auto& names = adTypeNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (v.get_ref<const std::string&>() == names[i]) {
            out = static_cast<ADType>(i);
            return true;
        }
    return false;
}

void readEntry(const json& j, size_t i, BtnList& out, Problems& p) {
    if (!j.is_object()) {
        p.add(entryLabel(i) + " is not an object");
        return;
    }
    if (auto it = j.find("name"); it != j.end()) {
        if (it->is_string()) out.name = it->get<std::string>();
        else p.add(entryLabel(i) + ": name is not a string");
    }
    // readAdType writes only on success, so a bad or absent value leaves the kind the constructor
    // gave this entry.
    if (auto it = j.find("m_adType"); it != j.end() && !readAdType(*it, out.m_adType))
        p.add(entryLabel(i) + ": m_adType is not an ad kind");
    auto list = j.find("按钮列表");
    if (list == j.end() || !list->is_array()) {
        p.add(entryLabel(i) + " has no name list");
        return;
    }
    // Bad items are counted and reported together, so one broken list takes up only one of the
    // shown problems.
    size_t skipped = 0;
    for (const json& n : *list) {
        if (n.is_string()) out.按钮列表.push_back(n.get<std::string>());
        else ++skipped;
    }
    if (skipped) p.add(entryLabel(i) + ": " + std::to_string(skipped) + " item(s) of the name list are not names");
}

}  // namespace

ADList::ADList() {
    按钮列表.reserve(kADTypeCount);
    // Entry i must belong to kind i, because entry() uses the kind's value as the index.
    for (int i = 0; i < kADTypeCount; ++i) 按钮列表.emplace_back(static_cast<ADType>(i));
}

ADList ADList::parse(const std::optional<std::string>& text, std::string& problem) {
    ADList out;
    Problems p;
    if (!text) {
        p.add("the asset is missing");
        problem = p.line();
        return out;
    }
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // tested below.
    const json j = json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        p.add("not a JSON object");
        problem = p.line();
        return out;
    }
    readFlag(j, "关闭Log", out.关闭Log, p);
    readFlag(j, "打印按钮名字", out.打印按钮名字, p);
    readFlag(j, "接口Log", out.接口Log, p);
    auto entries = j.find("按钮列表");
    if (entries == j.end() || !entries->is_array()) {
        p.add("no entry list 按钮列表");
        problem = p.line();
        return out;
    }
    const size_t n = entries->size();
    if (n < static_cast<size_t>(kADTypeCount))
        p.add(std::to_string(n) + " entries of " + std::to_string(kADTypeCount));
    else if (n > static_cast<size_t>(kADTypeCount))
        p.add(std::to_string(n) + " entries, only the first " + std::to_string(kADTypeCount) + " are read");
    // Both bounds matter. With 7 entries for 9 kinds, 0 to 6 are read and 7 and 8 stay empty; with
    // 12, the last three are ignored, as out has no place for them.
    for (size_t i = 0; i < n && i < static_cast<size_t>(kADTypeCount); ++i) readEntry((*entries)[i], i, out.按钮列表[i], p);
    problem = p.line();
    return out;
}

std::shared_ptr<ADList> ADList::load(Engine& engine) {
    const Resources* resources = Resources::find(engine);
    std::string problem;
    // An engine without a resource system is treated like a missing asset, so the caller still
    // gets a list, never null.
    auto list = std::make_shared<ADList>(parse(resources ? resources->jsonAsset(kAssetName) : std::nullopt, problem));
    if (!problem.empty()) Log::info(problem);
    return list;
}

}  // namespace cf
