#include "game/screens/TextGloss.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/screens/BilingualText.h"

namespace cf {

namespace {

struct Gloss {
    std::string_view chinese;
    std::string_view english, russian;
    bool keepsRest;  // the rest of the text (a number) follows the words
};

// Whole texts first, then the texts that begin with words and go on with a value.
constexpr Gloss kExact[] = {
    {"进入游戏", "Enter the game", "Вход в игру", false},
    {"继续游戏", "Continue the game", "Продолжить игру", false},
    {"确认", "OK", "ОК", false},
    {"健康游戏提醒：请合理安排游戏时间。", "Healthy play: plan your time for games.",
     "Играйте с умом: распределяйте время на игры.", false},
};
constexpr Gloss kPrefix[] = {
    {"音量：", "Volume: ", "Громкость: ", true},
    {"客服邮箱：", "Customer service e-mail", "Почта службы поддержки", false},
    {"好的", "OK", "Хорошо", false},  // also while its countdown shows 好的(3)
};

}  // namespace

std::string TextGloss::gloss(std::string_view chinese, bool russian) {
    for (const Gloss& g : kExact)
        if (chinese == g.chinese) return std::string(russian ? g.russian : g.english);
    for (const Gloss& g : kPrefix)
        if (chinese.starts_with(g.chinese)) {
            std::string out(russian ? g.russian : g.english);
            if (g.keepsRest) out += chinese.substr(g.chinese.size());
            return out;
        }
    return {};
}

void TextGloss::update() {
    const Text* from = source.get();
    if (from && !from->gameObject().activeInHierarchy()) from = nullptr;  // a hidden text says nothing
    Text* own = gameObject().getComponent<Text>();
    if (!own) return;
    const int rus = russianChosen(engine()) ? 1 : 0;
    static const std::string kNone;
    const std::string& now = from ? from->text : kNone;
    if (rus == m_shown && now == m_seen) return;
    m_shown = rus;
    m_seen = now;
    own->text = gloss(now, rus == 1);
}

}  // namespace cf
