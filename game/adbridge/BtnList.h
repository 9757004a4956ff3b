#pragma once
// One kind of ad button: the kinds (ADType) and the record that lists the
// names of the controls of one kind in the ad button configuration.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cf {

/// What a click on a control of the kind asks for (see ShowADManager::ClickEvent).
enum class ADType : std::int32_t {
    OV都弹广告按钮 = 0,   ///< both-channel ad button: ShowOV()
    OPPO广告的按钮 = 1,   ///< ShowOPPO
    VIVO广告的按钮 = 2,   ///< ShowVIVO
    测试原生的按钮 = 3,   ///< ShowTestNative
    测试插屏的按钮 = 4,   ///< ShowTestTable
    游戏操作的按钮 = 5,   ///< game operation: ShowADOnPlay instead of the default ad
    激励广告的按钮 = 6,   ///< rewarded-ad button: no ad at all
    不接广告的按钮 = 7,   ///< no-ad button: no ad at all
    更新列表的按钮 = 8,   ///< RefreshBtnList
};

/// Number of ADType values; the configuration holds one entry per value, in order.
inline constexpr int kADTypeCount = 9;

/// The value names, by value ("OV都弹广告按钮", ...).
const std::array<std::string_view, kADTypeCount>& adTypeNames();
/// The name of `type`, or "?" outside the nine values.
std::string_view adTypeName(ADType type);

class BtnList {
public:
    /// Label of the entry; a new entry takes the name of its ADType value.
    std::string name;
    /// The kind the entry stands for (lookups go by the entry's position, not by this).
    ADType m_adType = ADType::OV都弹广告按钮;
    /// Names of the controls of this kind, compared exactly (case-sensitive).
    std::vector<std::string> 按钮列表;

    BtnList() = default;
    /// A new entry for `type`: named after it, with an empty name list.
    explicit BtnList(ADType type) : name(adTypeName(type)), m_adType(type) {}

    ADType adType() const { return m_adType; }
    bool Contains(std::string_view btn_name) const;
    /// Appends `btn_name` (also when it is listed already).
    void Add(const std::string& btn_name);
    /// Removes the first occurrence of `btn_name`, if any.
    void Remove(std::string_view btn_name);
};

}  // namespace cf
