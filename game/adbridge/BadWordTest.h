#pragma once
// The sensitive-word filter: tells whether a text is, or contains, a word of
// the blocked-word list that ships as the text resource "BadWord" (words
// separated by "、", "," or line feeds; see BadWordList.h). A self-starting
// service of each engine: the first test on an engine creates its persistent
// object "BadWordTestManager" there, loads the word file and builds the list,
// each step logging one line; later tests reuse them. Without the resource
// every text passes (logged once).
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"

namespace cf {

class BadWordTest : public Component {
    CF_COMPONENT(BadWordTest)
public:
    /// The resource name of the word file.
    static constexpr const char* kResourceName = "BadWord";

    /// The live filter of `engine`, or null until the first test there.
    static BadWordTest* instance(const Engine& engine);
    /// The word file, once loaded.
    std::optional<std::string> badWordText;
    /// The blocked words in file order; empty until built.
    std::vector<std::string> BadWordList;

    void awake() override;
    void onDestroy() override;
    /// Set-up: names the object "BadWordTestManager", resets its transform, logs "敏感词检测器已就绪".
    void Reset();

    /// True when some blocked word occurs anywhere inside `str`.
    static bool HaveBadWord(Engine& engine, const std::string& str);
    /// True when `str` equals a blocked word.
    static bool IsBadWord(Engine& engine, const std::string& str);
    /// The opposite of IsBadWord.
    static bool IsNotBadWord(Engine& engine, const std::string& str);

    static void registerType();

private:
    /// The preparation alone; returns the instance of `engine`.
    static BadWordTest* CreateBadWordTestManager(Engine& engine);
    static BadWordTest* CreateBadWordTestInstance(Engine& engine);
    void LoadBadWordText();
    void BuildBadWordList();
    bool f_BadWordTest(const std::string& str) const;
    bool new_BadWordTest(const std::string& str) const;
};

}  // namespace cf
