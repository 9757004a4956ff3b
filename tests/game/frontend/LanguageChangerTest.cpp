// The English–Russian switch: both tables row for row, the one-way rows, exact
// matching, and the start-up translation when Russian is stored.
#include <algorithm>

#include "tests/game/frontend/FrontendFixture.h"

namespace cf::test {
namespace {

// The list of texts grows with each build while lc moves to the newest changer, so after a second
// build the indices go on from the first one's labels.
struct LanguageFixture : testing::Test, FrontendScene {
    LanguageChanger* lc = nullptr;
    std::vector<Text*> texts;

    // The labels are listed in alltexts before commit, so the changer has its full list when it
    // starts.
    void build(const std::vector<std::string>& laidOut) {
        GameObject* o = engine.createStaged("LanguageChanger");
        lc = o->addComponent<LanguageChanger>();
        for (size_t i = 0; i < laidOut.size(); ++i) {
            texts.push_back(label("Text" + std::to_string(i), laidOut[i]));
            lc->alltexts.emplace_back(texts.back());
        }
        engine.commit(*o);
    }
    // Reads through plain pointers, so it must not be called once one of the labels has been
    // destroyed.
    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        for (Text* t : texts) out.push_back(t->text);
        return out;
    }
};

// Every row of both tables as the game must show it.
const std::vector<std::pair<std::string, std::string>> kRussian{
    {"Loading...", "Загрузка..."},
    {"Warriors", "Воины"},
    {"Language", "Язык"},
    {"Missions", "Миссии"},
    {"Sandbox", "Песочница"},
    {"Quit", "Y\u0432\u043e\u043b\u0438\u0442\u044c\u0441\u044f"},
    {"Volume", "Громкость"},
    {"Settings", "Настройки"},
    {"STORE", "Магазин"},
    {"Tutorial", "Обучение"},
    {"Pause", "Пауза"},
    {"Your money and troops limit", "Ваши деньги и войска"},
    {"You can see whole battle field by moving joystick", "Используйте джостик, что бы перемешаться по полю боя"},
    {"Select troops", "Выберите войско"},
    {"Place troops on battlefield", "Поместите войска на поле боя"},
    {"Press fight button when you are ready", "Нажмите В Бой, как будете готовы"},
    {"See how fight goes by moving and rotating camera", "Наблюдайте за битвой перемещая и вращая камеру"},
    {"Add some troops first!", "Сначала расставьте войска!"},
    {"Battle Won!", "Победа!"},
    {"Battle lost!", "Поражение!"},
    {"Humans Won!", "Победа Людей!"},
    {"Orcs Won!", "Победа Орков!"},
};
// The order is that of the English table's rows, not of the list above: "Language" is third there
// and last here.
const std::vector<std::string> kBackToEnglish{"Loading...", "Missions", "Sandbox", "Quit",
                                              "Volume",     "Settings", "STORE",   "Language"};

// The sizes are asserted first, because the loops index both lists with the same i.
TEST(LanguageTables, RowsAreTheGameTextsInOrder) {
    const auto& ru = LanguageChanger::russianTable();
    ASSERT_EQ(ru.size(), kRussian.size());
    for (size_t i = 0; i < ru.size(); ++i) {
        EXPECT_EQ(ru[i].first, kRussian[i].first) << "row " << i + 1;
        EXPECT_EQ(ru[i].second, kRussian[i].second) << "row " << i + 1;
    }
    const auto& en = LanguageChanger::englishTable();
    ASSERT_EQ(en.size(), kBackToEnglish.size());
    for (size_t i = 0; i < en.size(); ++i) {
        EXPECT_EQ(en[i].second, kBackToEnglish[i]) << "row " << i + 1;
        // An English row holds the Russian text first and the English second. Its English word is
        // sent through the Russian table and must give the row's Russian text, so the two tables
        // cannot drift apart. The copy is needed because translate changes its argument in place.
        std::string english(en[i].second), russian(en[i].first), there = english;
        LanguageChanger::translate(there, ru);
        EXPECT_EQ(there, russian) << "row " << i + 1 << " maps a Russian target back";
    }
    // "Quit" turns into a text whose first letter is the Latin Y.
    EXPECT_EQ(ru[5].second.substr(0, 1), "Y");
}

// All 22 rows go to Russian, then 8 come back and 14 stay, as the English table has no row for
// them.
TEST_F(LanguageFixture, EveryRowBothWays) {
    std::vector<std::string> english;
    for (const auto& [en, ru] : kRussian) english.push_back(en);
    build(english);
    lc->ChangeToRussian();
    std::vector<std::string> russian;
    for (const auto& [en, ru] : kRussian) russian.push_back(ru);
    EXPECT_EQ(shown(), russian);

    lc->ChangeToEnglish();
    // Only the eight menu words come back; the rest stay Russian.
    for (size_t i = 0; i < kRussian.size(); ++i) {
        const bool back = std::find(kBackToEnglish.begin(), kBackToEnglish.end(), kRussian[i].first) !=
                          kBackToEnglish.end();
        EXPECT_EQ(texts[i]->text, back ? kRussian[i].first : kRussian[i].second) << kRussian[i].first;
    }
    // Two rows spelled out: "Warriors" has no way back, while "Quit" returns in spite of its mixed
    // letters.
    EXPECT_EQ(texts[1]->text, "Воины");
    EXPECT_EQ(texts[5]->text, "Quit");
}

// A text must match a row in full, including case, spaces and punctuation: "Store" is not "STORE",
// and "Quit " with a space is not "Quit". Index 5 is already Russian and is checked by itself.
TEST_F(LanguageFixture, NearMissesAreLeftAlone) {
    const std::vector<std::string> laidOut{"Loading", "settings", "Quit ", "Store", "", "Воины", "Missions!"};
    build(laidOut);
    lc->ChangeToRussian();
    EXPECT_EQ(shown()[5], "Воины");
    for (size_t i : {0u, 1u, 2u, 3u, 4u, 6u}) EXPECT_EQ(shown()[i], laidOut[i]);
    lc->ChangeToEnglish();
    for (size_t i : {0u, 1u, 2u, 3u, 4u, 6u}) EXPECT_EQ(shown()[i], laidOut[i]);
}

// No Russian result is also an English key, so a second pass finds nothing to replace.
TEST_F(LanguageFixture, RussianTwiceChangesNothingTheSecondTime) {
    build({"Missions", "Quit", "Orcs Won!"});
    lc->ChangeToRussian();
    const auto once = shown();
    lc->ChangeToRussian();
    EXPECT_EQ(shown(), once);
}

TEST_F(LanguageFixture, EmptyListAndDestroyedWidgetsAreHarmless) {
    build({});
    lc->ChangeToRussian();
    lc->ChangeToEnglish();
    build({"Missions", "Sandbox"});
    // The changer's list still has an entry for this label. The pass below must skip it and go on
    // to the next one.
    engine.destroyImmediate(texts[0]->gameObject());
    lc->ChangeToRussian();
    EXPECT_EQ(texts[1]->text, "Песочница");
}

// The translation waits for the first frame and does not happen at commit. Only a stored 1 means
// Russian; 2 leaves the texts alone.
TEST_F(LanguageFixture, StartTranslatesOnlyWhenRussianIsStored) {
    engine.prefs().setInt(keys::kRus, 1);
    build({"Settings"});
    EXPECT_EQ(engine.single<LanguageChanger>(), lc);
    EXPECT_EQ(texts[0]->text, "Settings") << "not before the first frame";
    frames(1);
    EXPECT_EQ(texts[0]->text, "Настройки");

    engine.prefs().setInt(keys::kRus, 2);
    build({"Settings"});
    frames(1);
    // Index 1 is the second build's label; index 0 belongs to the first and is already translated.
    EXPECT_EQ(texts[1]->text, "Settings");
}

}  // namespace
}  // namespace cf::test
