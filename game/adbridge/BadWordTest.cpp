/*
 * Checks text against a blocked-word list that is loaded on demand and held by one persistent
 * component per engine. The static queries go through CreateBadWordTestManager, which finds or
 * creates that component, loads the word resource and then splits it into the list. The text has
 * to be loaded before the list is built, and a step already done is skipped on later queries.
 */
#include "game/adbridge/BadWordTest.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "game/adbridge/BadWordList.h"
#include "game/adbridge/Pirl_KuoZhan.h"

namespace cf {

void BadWordTest::registerType() { ComponentRegistry::global().add<BadWordTest>().op("Reset", &BadWordTest::Reset); }

BadWordTest* BadWordTest::instance(const Engine& engine) { return engine.single<BadWordTest>(); }

void BadWordTest::awake() {
    // A second copy is removed at once rather than at the frame's end, so
    // CreateBadWordTestInstance can tell from alive() right after adding the component.
    if (!engine().claimSingle(*this)) {
        engine().destroyImmediate(gameObject());
        return;
    }
    engine().dontDestroyOnLoad(gameObject());
}

void BadWordTest::onDestroy() { engine().releaseSingle(*this); }

void BadWordTest::Reset() {
    if (gameObject().name() != "BadWordTestManager") gameObject().setName("BadWordTestManager");
    Pirl_KuoZhan::Zero(transform());
    Log::info("敏感词检测器已就绪");
}

BadWordTest* BadWordTest::CreateBadWordTestInstance(Engine& engine) {
    if (BadWordTest* live = instance(engine)) {
        Log::info("敏感词检测器已创建");
        return live;
    }
    Log::info("敏感词检测器不存在，创建敏感词检测器");
    GameObject* o = engine.createObject("New Game Object");
    auto* filter = o->addComponent<BadWordTest>();
    // The new component loses its object in awake when another one holds the slot; the holder is
    // returned instead, and callers still check for null.
    if (!filter->alive()) return instance(engine);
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
    // While the resource is missing this stays empty, so each later query tries the load again,
    // though the failure is logged once.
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

BadWordTest* BadWordTest::CreateBadWordTestManager(Engine& engine) {
    BadWordTest* filter = CreateBadWordTestInstance(engine);
    if (!filter) return nullptr;
    filter->LoadBadWordText();
    filter->BuildBadWordList();
    return filter;
}

// Whole-text match: with the words "ab" and "cd", "cd" is blocked but "xcdx" is not, whereas
// new_BadWordTest blocks both.
bool BadWordTest::f_BadWordTest(const std::string& str) const { return equalsAnyWord(BadWordList, str); }
bool BadWordTest::new_BadWordTest(const std::string& str) const { return containsAnyWord(BadWordList, str); }

bool BadWordTest::HaveBadWord(Engine& engine, const std::string& str) {
    const BadWordTest* filter = CreateBadWordTestManager(engine);
    // Without a filter the answer is false, so the text passes.
    return filter && filter->new_BadWordTest(str);
}

bool BadWordTest::IsBadWord(Engine& engine, const std::string& str) {
    const BadWordTest* filter = CreateBadWordTestManager(engine);
    return filter && filter->f_BadWordTest(str);
}

// Being the plain negation, this is true when there is no filter or no word list.
bool BadWordTest::IsNotBadWord(Engine& engine, const std::string& str) { return !IsBadWord(engine, str); }

}  // namespace cf
