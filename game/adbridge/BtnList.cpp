/*
 * Gives each ad-button kind its name and keeps the list of control names filed under it. The name
 * table is indexed by the numeric ADType value, so its order must follow the enum.
 */
#include "game/adbridge/BtnList.h"

#include <algorithm>

namespace cf {

const std::array<std::string_view, kADTypeCount>& adTypeNames() {
    static const std::array<std::string_view, kADTypeCount> names{
        "OV都弹广告按钮", "OPPO广告的按钮", "VIVO广告的按钮", "测试原生的按钮", "测试插屏的按钮",
        "游戏操作的按钮", "激励广告的按钮", "不接广告的按钮", "更新列表的按钮"};
    return names;
}

std::string_view adTypeName(ADType type) {
    const auto i = static_cast<std::int32_t>(type);
    // The range is tested on the signed value, so a negative one yields "?" instead of a huge
    // index.
    return i >= 0 && i < kADTypeCount ? adTypeNames()[static_cast<size_t>(i)] : std::string_view("?");
}

bool BtnList::Contains(std::string_view btn_name) const {
    return std::find(按钮列表.begin(), 按钮列表.end(), btn_name) != 按钮列表.end();
}

void BtnList::Add(const std::string& btn_name) { 按钮列表.push_back(btn_name); }

void BtnList::Remove(std::string_view btn_name) {
    // From the list a, b, a, removing a leaves b, a.
    if (auto it = std::find(按钮列表.begin(), 按钮列表.end(), btn_name); it != 按钮列表.end()) 按钮列表.erase(it);
}

}  // namespace cf
