/*
 * Translates the listed text widgets by looking up what they currently show in one of two fixed
 * tables. start() applies the Russian table when that choice is stored, and the menu calls the two
 * Change methods on the live instance; both run through apply() and translate(). No original texts
 * are kept, so a switch works from whatever is on the widget at that moment.
 */
#include "game/frontend/LanguageChanger.h"

#include "engine/scene/Engine.h"
#include "game/battle/PrefKeys.h"

namespace cf {

const std::vector<LanguageChanger::Row>& LanguageChanger::russianTable() {
    // Rows are views of string literals, which live as long as the program, so nothing here owns
    // or frees text.
    static const std::vector<Row> t{
        {"Loading...", "Загрузка..."},
        {"Warriors", "Воины"},
        {"Language", "Язык"},
        {"Missions", "Миссии"},
        {"Sandbox", "Песочница"},
        // Begins with the Latin capital Y; the English table maps this exact text back.
        {"Quit", "Yволиться"},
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
    return t;
}

const std::vector<LanguageChanger::Row>& LanguageChanger::englishTable() {
    // Sources must equal the Russian table's targets byte for byte, or the way back is lost. A
    // widget showing "Воины" has no row here and keeps that text.
    static const std::vector<Row> t{
        {"Загрузка...", "Loading..."},
        {"Миссии", "Missions"},
        {"Песочница", "Sandbox"},
        {"Yволиться", "Quit"},
        {"Громкость", "Volume"},
        {"Настройки", "Settings"},
        {"Магазин", "STORE"},
        {"Язык", "Language"},
    };
    return t;
}

void LanguageChanger::translate(std::string& text, const std::vector<Row>& table) {
    // The loop does not stop at a match, so a later row could replace the result again. Neither
    // table has a target that is also one of its own sources, so one pass changes a text at most
    // once; a new row should keep to that.
    for (const Row& row : table)
        if (text == row.first) text = row.second;
}

void LanguageChanger::describe(Fields& f) { f("alltexts", alltexts); }

void LanguageChanger::awake() {
    engine().claimSingle(*this, true);  // the latest one is the live one
}

void LanguageChanger::start() {
    // With any other stored value the texts stay as the scene laid them out.
    if (engine().prefs().getInt(keys::kRus) == 1) ChangeToRussian();
}

void LanguageChanger::onDestroy() { engine().releaseSingle(*this); }

void LanguageChanger::apply(const std::vector<Row>& table) {
    for (const Ref<Text>& t : alltexts)
        if (Text* text = t.get()) translate(text->text, table);
}

void LanguageChanger::ChangeToRussian() { apply(russianTable()); }
void LanguageChanger::ChangeToEnglish() { apply(englishTable()); }

}  // namespace cf
