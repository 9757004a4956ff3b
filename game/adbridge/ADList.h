#pragma once
// The ad button configuration, the asset "btnManager": for each of the nine
// ad kinds (ADType, in order) the names of the controls of that kind. It is
// authored with the game (content/resources/btnManager.json):
//   {"关闭Log": false, "打印按钮名字": true, "接口Log": false,
//    "按钮列表": [{"name": "OV都弹广告按钮", "m_adType": 0, "按钮列表": ["PauseMenu"]}, ...]}
// m_adType is the value or its name. The game never writes the asset; the
// held-key edits of ShowADManager change the loaded copy only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/adbridge/BtnList.h"

namespace cf {

class Engine;

class ADList {
public:
    /// The resource name of the asset.
    static constexpr const char* kAssetName = "btnManager";

    // Stored with the asset; no behaviour reads them.
    bool 关闭Log = false;
    bool 打印按钮名字 = true;
    bool 接口Log = false;
    /// Nine entries, entry i for ADType value i; lookups go by position.
    std::vector<BtnList> 按钮列表;

    /// A new asset: nine entries named after their kinds, with empty name lists.
    ADList();

    /// The entry for `type`; always there (a loaded asset is completed to nine entries).
    BtnList& entry(ADType type) { return 按钮列表[static_cast<size_t>(type)]; }
    const BtnList& entry(ADType type) const { return 按钮列表[static_cast<size_t>(type)]; }
    /// True when the entry for `type` lists `btn_name`.
    bool lists(ADType type, std::string_view btn_name) const { return entry(type).Contains(btn_name); }

    /// Reads the asset from its JSON text (nothing: the asset is missing). What the text
    /// lacks (the asset, entries, name lists) reads as empty lists, and `problem` then
    /// holds one line naming what was wrong (empty when nothing was).
    static ADList parse(const std::optional<std::string>& text, std::string& problem);
    /// Loads the asset "btnManager" from `engine`'s resources; a problem is logged in one line.
    static std::shared_ptr<ADList> load(Engine& engine);
};

}  // namespace cf
