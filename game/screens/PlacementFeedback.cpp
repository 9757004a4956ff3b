/*
 * Reflects the state of troop placement in the screen's controls: a refused tap brings up a fading
 * note, the open tab and the chosen troop's button are tinted, and the lock objects follow the
 * stored unlocks. start() captures the original colours and subscribes to refusals; update() then
 * works from those captured values each frame, so no tint or fade builds on an earlier one.
 * Buttons, indices and locks are matched by position in their lists, which may differ in length.
 */
#include "game/screens/PlacementFeedback.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "game/battle/PrefKeys.h"
#include "game/screens/BilingualText.h"

namespace cf {

void PlacementFeedback::describe(Fields& f) {
    f("note", note);
    f("noteSeconds", noteSeconds);
    f("fadeSeconds", fadeSeconds);
    f("tabs", tabs);
    f("groups", groups);
    f("humanButtons", humanButtons);
    f("humanIndices", humanIndices);
    f("locks", locks);
    f("orcButtons", orcButtons);
    f("orcIndices", orcIndices);
    f("highlight", highlight);
}

std::string_view PlacementFeedback::refusalText(Engine& e, GameManager::TapRefusal why) {
    using R = GameManager::TapRefusal;
    switch (why) {
        case R::NoTroop: return chooseText(e, "Choose a troop first", "Сначала выберите воина");
        case R::Money: return chooseText(e, "Not enough money", "Не хватает денег");
        case R::Limit: return chooseText(e, "Troop limit reached", "Достигнут предел войск");
        case R::EnemyHalf:
            return chooseText(e, "The red half belongs to the orcs: place your troops on the near half",
                              "Красная половина — орков: ставьте войска на ближнюю половину");
        case R::OwnHalf: return chooseText(e, "Orcs stand on the red half only", "Орки стоят только на красной половине");
        case R::OutsideField: return chooseText(e, "Outside the battlefield", "За пределами поля боя");
        case R::Locked: return chooseText(e, "That troop is locked", "Этот воин закрыт");
    }
    // Reached only by a value without a case above; the note's text is then empty.
    return {};
}

void PlacementFeedback::start() {
    auto colors = [](std::vector<Ref<Image>>& images, std::vector<Color>& out) {
        out.clear();
        // A null image still gets an entry, a default Color, so that each colour keeps the index
        // of its image.
        for (auto& i : images) out.push_back(i ? i->color : Color{});
    };
    colors(tabs, m_tabColors);
    colors(humanButtons, m_humanColors);
    colors(orcButtons, m_orcColors);
    if (Text* t = note.get()) {
        m_noteColor = t->color;
        m_outlineColor = t->outlineColor;
        t->gameObject().setActive(false);
    }
    // The manager is looked up once: if there is none at this point, no refusal is heard and no
    // troop button is highlighted later.
    if ((m_manager = engine().findObjectOfType<GameManager>()))
        m_subscription = m_manager->onTapRefused.subscribe([this](GameManager::TapRefusal why) { showRefusal(why); });
}

void PlacementFeedback::onDestroy() {
    if (GameManager* gm = m_manager.get()) gm->onTapRefused.unsubscribe(m_subscription);
}

void PlacementFeedback::showRefusal(GameManager::TapRefusal why) {
    Text* t = note.get();
    if (!t) return;
    t->text = std::string(refusalText(engine(), why));
    // A refusal that comes during a fade starts the note over, at full alpha and age zero.
    t->color = m_noteColor;
    t->outlineColor = m_outlineColor;
    t->gameObject().setActive(true);
    m_noteAge = 0.0;
}

void PlacementFeedback::mark(std::vector<Ref<Image>>& images, std::vector<Color>& base, size_t i, bool on) {
    // Base colours are taken in start(), so an image added to the list afterwards has none and is
    // left alone.
    if (i >= images.size() || i >= base.size() || !images[i]) return;
    images[i]->color = on ? highlight : base[i];
}

void PlacementFeedback::update() {
    // The note fades on real time, so it also goes while the battle is paused.
    if (Text* t = note.get(); t && t->gameObject().activeSelf()) {
        // A note about placing ("Not enough money") has nothing more to say once the fight is on.
        if (const GameManager* gm = m_manager.get(); gm && gm->myGameState == GameManager::GameState::Playing)
            m_noteAge = std::max(m_noteAge, double(noteSeconds));
        // During the fight the age has just been raised to at least noteSeconds, so only the fade
        // is left: with noteSeconds 2, an age of 0.5 jumps to 2.
        m_noteAge += engine().time().unscaledDeltaTime();
        const double fade = std::clamp((m_noteAge - noteSeconds) / std::max(0.01, double(fadeSeconds)), 0.0, 1.0);
        t->color.a = m_noteColor.a * float(1.0 - fade);
        t->outlineColor.a = m_outlineColor.a * float(1.0 - fade);
        if (fade >= 1.0) t->gameObject().setActive(false);
    }
    for (size_t i = 0; i < tabs.size(); ++i) mark(tabs, m_tabColors, i, i < groups.size() && groups[i] && groups[i]->activeSelf());
    GameManager* gm = m_manager.get();
    const bool chosen = gm && gm->spawntroop;
    // The side is tested along with the index, since the same number may stand in both
    // humanIndices and orcIndices.
    for (size_t i = 0; i < humanButtons.size() && i < humanIndices.size(); ++i)
        mark(humanButtons, m_humanColors, i, chosen && gm->humanspawn && gm->currentTroop == humanIndices[i]);
    for (size_t i = 0; i < orcButtons.size() && i < orcIndices.size(); ++i)
        mark(orcButtons, m_orcColors, i, chosen && !gm->humanspawn && gm->currentTroop == orcIndices[i]);
    Preferences& prefs = engine().prefs();
    for (size_t i = 0; i < locks.size() && i < humanIndices.size(); ++i)
        if (GameObject* lock = locks[i].get()) {
            // Any stored value but 1 counts as locked. It is read each frame, so a troop unlocked
            // while the screen is up loses its lock at the next update.
            const bool locked = prefs.getInt(keys::troopKey(humanIndices[i])) != 1;
            if (lock->activeSelf() != locked) lock->setActive(locked);
        }
}

}  // namespace cf
