/*
 * Answers whether a text equals or contains a blocked word. The static tests go through
 * CreateBadWordTestManager, which finds or creates the one instance, loads the word text and
 * splits it into the list; the comparison then runs on that instance. A step whose result is
 * already there is skipped, so the sequence can run on every test, but the text must be loaded
 * before the list is built. Without an engine or a word file the tests report no match.
 */
#include "game/adbridge/BadWordTest.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "game/adbridge/AdBridge.h"
#include "game/adbridge/BadWordList.h"
#include "game/adbridge/Pirl_KuoZhan.h"

namespace cf {

void BadWordTest::registerType() { ComponentRegistry::global().add<BadWordTest>().op("Reset", &BadWordTest::Reset); }

void BadWordTest::awake() {
    // A second filter destroys its own object and must return before it takes over the shared
    // pointer or marks itself persistent.
    if (instance && instance != this) {
        engine().destroyImmediate(gameObject());
        return;
    }
    instance = this;
    engine().dontDestroyOnLoad(gameObject());
}

void BadWordTest::onDestroy() {
    // The check keeps a duplicate from clearing the pointer to the surviving filter.
    if (instance == this) instance = nullptr;
}

void BadWordTest::Reset() {
    if (gameObject().name() != "BadWordTestManager") gameObject().setName("BadWordTestManager");
    Pirl_KuoZhan::Zero(transform());
    Log::info("敏感词检测器已就绪");
}

BadWordTest* BadWordTest::CreateBadWordTestInstance() {
    if (instance) {
        Log::info("敏感词检测器已创建");
        return instance;
    }
    Log::info("敏感词检测器不存在，创建敏感词检测器");
    AdBridge* bridge = AdBridge::current();
    if (!bridge) {
        Log::once("BadWordTest.engine", "BadWordTest: no engine is connected to the ad layer; every text passes");
        return nullptr;
    }
    GameObject* o = bridge->engine().createObject("New Game Object");
    auto* filter = o->addComponent<BadWordTest>();
    // awake may have destroyed the new object as a duplicate; a dead filter is not set up and the
    // surviving instance is returned instead.
    if (!filter->alive()) return instance;
    filter->Reset();
    return filter;
}

void BadWordTest::LoadBadWordText() {
    if (badWordText) {
        Log::info("已加载屏蔽词文件");
        return;
    }
    Log::info("没有加载屏蔽词文件");
    const Resources* resources = Resources::find(engine());
    // A missing resource leaves the optional empty, so the next test looks it up again.
    badWordText = resources ? resources->text(kResourceName) : std::nullopt;
    if (badWordText) Log::info("屏蔽词文件加载成功");
    else Log::once("BadWordTest.missing", "BadWordTest: the text resource BadWord is missing; every text passes");
}

void BadWordTest::BuildBadWordList() {
    if (!BadWordList.empty()) {
        Log::info("已加载屏蔽词列表");
        return;
    }
    Log::info("没有加载屏蔽词列表");
    // Without a word file the list stays empty (splitting no text would give one empty word,
    // which every text contains).
    if (!badWordText) return;
    BadWordList = splitWordFile(*badWordText);
    Log::info("屏蔽词列表加载成功");
}

BadWordTest* BadWordTest::CreateBadWordTestManager() {
    BadWordTest* filter = CreateBadWordTestInstance();
    if (!filter) return nullptr;
    filter->LoadBadWordText();
    filter->BuildBadWordList();
    return filter;
}

bool BadWordTest::f_BadWordTest(const std::string& str) const { return equalsAnyWord(BadWordList, str); }
bool BadWordTest::new_BadWordTest(const std::string& str) const { return containsAnyWord(BadWordList, str); }

bool BadWordTest::HaveBadWord(const std::string& str) {
    const BadWordTest* filter = CreateBadWordTestManager();
    // With the list "ab", "cd", the text "xaby" makes HaveBadWord true and IsBadWord false; a null
    // filter makes both false.
    return filter && filter->new_BadWordTest(str);
}

bool BadWordTest::IsBadWord(const std::string& str) {
    const BadWordTest* filter = CreateBadWordTestManager();
    return filter && filter->f_BadWordTest(str);
}

bool BadWordTest::IsNotBadWord(const std::string& str) { return !IsBadWord(str); }

}  // namespace cf
