// The line under a shell's Chinese text: what each text says in English and Russian,
// with the volume's step carried over and nothing for texts without words (digits).
#include <gtest/gtest.h>

#include "game/screens/TextGloss.h"

using namespace cf;

TEST(TextGloss, SaysWhatEachChineseTextSaysInThePlayersLanguage) {
    struct Case {
        const char* chinese;
        const char* english;
        const char* russian;
    };
    const Case cases[] = {
        {"进入游戏", "Enter the game", "Вход в игру"},
        {"继续游戏", "Continue the game", "Продолжить игру"},
        {"确认", "OK", "ОК"},
        {"好的(3)", "OK", "Хорошо"},
        {"音量：0", "Volume: 0", "Громкость: 0"},
        {"音量：10", "Volume: 10", "Громкость: 10"},
        {"客服邮箱：1234567890@clashfield.example.com", "Customer service e-mail", "Почта службы поддержки"},
        {"3", "", ""},
        {"", "", ""},
        {"进入游戏吧", "", ""},  // only the whole text has its words
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextGloss::gloss(c.chinese, false), c.english) << c.chinese;
        EXPECT_EQ(TextGloss::gloss(c.chinese, true), c.russian) << c.chinese;
    }
}
