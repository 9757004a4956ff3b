// The sensitive-word filter: how the word file splits, the three tests, the
// log lines of its self-starting preparation and a missing word file.
#include "AdSceneSupport.h"
#include "engine/assets/Resources.h"
#include "game/adbridge/BadWordList.h"
#include "game/adbridge/BadWordTest.h"

using namespace cf;
using namespace cf::test;

namespace {

using Words = std::vector<std::string>;

TEST(BadWordList, TheWordFileSplitsAtEachSeparatorAndKeepsEveryPiece) {
    struct Case {
        const char* file;
        Words words;
    };
    const Case cases[] = {
        {"甲、乙,丙\n丁", {"甲", "乙", "丙", "丁"}},
        {"abc\n", {"abc", ""}},                // a trailing line feed: an empty last word
        {"a,,b", {"a", "", "b"}},              // two separators in a row
        {"a\r\nb", {"a\r", "b"}},              // the carriage return stays on its word
        {" a 、b", {" a ", "b"}},               // nothing is trimmed
        {"", {""}},
        {"、", {"", ""}},
        {"连词，中文逗号", {"连词，中文逗号"}},  // the full-width comma U+FF0C is no separator
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(splitWordFile(c.file), c.words);
    }
}

struct FilterScene : AdScene {
    explicit FilterScene(std::optional<std::string> wordFile) {
        Log::resetOnce();
        noHost();
        Resources::of(engine).setText("BadWord", std::move(wordFile));
    }
};

TEST(BadWordTest, ContainmentAndExactTestsAreCaseSensitive) {
    FilterScene s("abc,d");
    struct Case {
        const char* text;
        bool have, is;
    };
    for (const Case& c : {Case{"xabcx", true, false}, Case{"abc", true, true}, Case{"d", true, true},
                          Case{"ABC", false, false}, Case{"ab c", false, false}, Case{"", false, false}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(BadWordTest::HaveBadWord(s.engine, c.text), c.have);
        EXPECT_EQ(BadWordTest::IsBadWord(s.engine, c.text), c.is);
        EXPECT_EQ(BadWordTest::IsNotBadWord(s.engine, c.text), !c.is);
    }
}

TEST(BadWordTest, AWordFileEndingInALineFeedBlocksEveryTextByContainment) {
    FilterScene s("abc\n");
    EXPECT_TRUE(BadWordTest::HaveBadWord(s.engine, "harmless"));  // every text contains the empty word
    EXPECT_FALSE(BadWordTest::IsBadWord(s.engine, "harmless"));
    EXPECT_TRUE(BadWordTest::IsBadWord(s.engine, ""));
}

TEST(BadWordTest, TheFirstTestPreparesTheFilterAndLaterOnesReuseIt) {
    FilterScene s("甲、乙");
    size_t mark = s.lineCount();
    EXPECT_TRUE(BadWordTest::HaveBadWord(s.engine, "一个甲字"));
    EXPECT_EQ(s.linesSince(mark), (Words{"敏感词检测器不存在，创建敏感词检测器", "敏感词检测器已就绪", "没有加载屏蔽词文件",
                                         "屏蔽词文件加载成功", "没有加载屏蔽词列表", "屏蔽词列表加载成功"}));
    ASSERT_NE(BadWordTest::instance(s.engine), nullptr);
    EXPECT_EQ(BadWordTest::instance(s.engine)->gameObject().name(), "BadWordTestManager");
    EXPECT_EQ(BadWordTest::instance(s.engine)->BadWordList, (Words{"甲", "乙"}));
    for (int call = 0; call < 2; ++call) {
        mark = s.lineCount();
        EXPECT_FALSE(BadWordTest::IsBadWord(s.engine, "丙"));
        EXPECT_EQ(s.linesSince(mark), (Words{"敏感词检测器已创建", "已加载屏蔽词文件", "已加载屏蔽词列表"}));
    }
    // The filter's object survives scene loads; a second filter removes its own object.
    EXPECT_EQ(BadWordTest::instance(s.engine)->gameObject().scene(), &s.engine.scenes().persistentScene());
    GameObject* second = s.engine.createObject("Another");
    second->addComponent<BadWordTest>();
    EXPECT_FALSE(second->alive());
}

TEST(BadWordTest, WithoutTheWordFileEveryTextPassesAndOneLineSaysSo) {
    FilterScene s(std::nullopt);
    EXPECT_FALSE(BadWordTest::HaveBadWord(s.engine, "anything"));
    EXPECT_FALSE(BadWordTest::IsBadWord(s.engine, ""));
    EXPECT_TRUE(BadWordTest::IsNotBadWord(s.engine, "anything"));
    EXPECT_EQ(s.log->count("BadWordTest: the text resource BadWord is missing; every text passes"), 1);
}

}  // namespace
