/*
 * Turns the army buttons and script calls into battle commands, and tells the player in a note
 * what came of them. A kept slot, a pasted code and an army carried from the last battle all end
 * in placeArmy(), which asks for the BeforePlay state and an empty field and then submits one
 * command. The GameManager answers through onGroupPlaced, and the handler set up in start() joins
 * its counts to the name held in m_placing. Apart from that, update() ages the note, tints the
 * line button and moves the preview markers from the manager's current state.
 */
#include "game/screens/ArmyTools.h"

#include <optional>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/TextFile.h"
#include "engine/scene/ClipboardSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "game/battle/BattleCommands.h"
#include "game/screens/BilingualText.h"

namespace cf {

void ArmyTools::describe(Fields& f) {
    f("note", note);
    f("noteSeconds", noteSeconds);
    f("lineButton", lineButton);
    f("lineOnColor", lineOnColor);
    f("slotsPanel", slotsPanel);
    f("slotLabels", slotLabels);
    f("slotsNote", slotsNote);
    f("previewMarker", previewMarker);
}

void ArmyTools::registerType() {
    ComponentRegistry::global()
        .add<ArmyTools>()
        .op("Line", &ArmyTools::Line)
        .op("Undo", &ArmyTools::Undo)
        .op("Clear", &ArmyTools::Clear)
        .op("ToggleSlots", &ArmyTools::ToggleSlots)
        .op("Save", &ArmyTools::Save)
        .op("Load", &ArmyTools::Load)
        .op("Export", &ArmyTools::Export)
        .op("Import", &ArmyTools::Import)
        .op("UseThisArmy", &ArmyTools::UseThisArmy)
        .op("PlaceLine", &ArmyTools::PlaceLine)
        .op("PasteCode", &ArmyTools::PasteCode);
}

GameManager* ArmyTools::manager() { return engine().single<GameManager>(); }

// Slots are read and written under this number, which keeps each mission's armies apart from the
// sandbox's. A scene without a GameManager counts as the sandbox.
int ArmyTools::scope() const {
    GameManager* gm = engine().single<GameManager>();
    if (!gm || !gm->missionMode()) return ArmyStore::kSandbox;
    return gm->currentMis;
}

void ArmyTools::start() {
    // Read before the first update(), which overwrites the image's colour; this copy is what the
    // button returns to when line mode goes off.
    if (lineButton) m_lineBaseColor = lineButton->color;
    if (note) note->gameObject().setActive(false);
    if (previewMarker) previewMarker->setActive(false);
    // The handler captures this object, so its id is kept for onDestroy() to unsubscribe. It must
    // also be in place before the carried army is placed below, or that placement would get no
    // note.
    if (GameManager* gm = manager())
        m_groupSubscription = gm->onGroupPlaced.subscribe([this](int placed, int refused) {
            // Only placeArmy() fills m_placing, so single units, lines and other groups pass
            // silently. A slot load might read "Slot 2: 14 placed, 3 refused"; the second part is
            // left out when nothing was refused.
            if (m_placing.empty()) return;
            std::string s = m_placing + ": " + std::to_string(placed) + " " +
                            std::string(chooseText(engine(), "placed", "поставлено"));
            if (refused > 0)
                s += ", " + std::to_string(refused) + " " + std::string(chooseText(engine(), "refused", "отказано"));
            say(s);
        });
    // "Use this army": the army carried from the last battle stands on the new field.
    ArmyCarry& carry = ArmyCarry::of(engine());
    if (carry.pending && !BattleCommands::of(engine()).playingRecord()) {
        // Taken out and reset before placing, so the army is offered once even if placeArmy()
        // turns it down. While a record plays this block is skipped and the pending army stays
        // where it is.
        const Army army = std::move(*carry.pending);
        carry.pending.reset();
        placeArmy(army, std::string(chooseText(engine(), "Last army", "Прошлая армия")));
    }
}

void ArmyTools::onDestroy() {
    if (GameManager* gm = manager(); gm && m_groupSubscription) gm->onGroupPlaced.unsubscribe(m_groupSubscription);
    m_groupSubscription = 0;
}

// The text goes to one of two notes. With the slots' panel open and a slotsNote set, it is shown
// there without a time limit, until the next message or ToggleSlots() replaces it. Otherwise
// slotsNote is emptied and the field note appears with its age set back to zero. The log gets the
// text either way.
void ArmyTools::say(std::string text) {
    Log::info("army: " + text);
    if (slotsNote) slotsNote->text = slotsPanel && slotsPanel->activeSelf() ? text : std::string();
    if (slotsPanel && slotsPanel->activeSelf() && slotsNote) return;
    if (!note) return;
    note->text = std::move(text);
    note->gameObject().setActive(true);
    m_noteAge = 0.0;
}

void ArmyTools::update() {
    // Unscaled time lets the note run out at the same pace when the battle is paused or sped up.
    m_noteAge += engine().time().unscaledDeltaTime();
    if (note && note->gameObject().activeSelf() && m_noteAge > noteSeconds) note->gameObject().setActive(false);
    GameManager* gm = manager();
    // Taken from lineMode each frame instead of in Line(), so the tint stays right when something
    // else changes the mode.
    if (lineButton && gm) lineButton->color = gm->lineMode ? lineOnColor : m_lineBaseColor;
    showPreview();
}

// The markers form a pool that grows to the longest line seen and is then reused. After a line of
// 12 points, one of 5 moves markers 0 to 4 and switches 5 to 11 off. Without a drag, or with no
// troop chosen, the list of points stays empty and the loop hides them all.
void ArmyTools::showPreview() {
    GameManager* gm = manager();
    std::vector<Vec3> points;
    if (gm && gm->lineDragging() && gm->spawntroop)
        points = gm->linePoints(gm->currentTroop, !gm->humanspawn, gm->lineStart(), gm->lineEnd());
    if (previewMarker)
        while (m_markers.size() < points.size()) {
            GameObject* m = engine().instantiate(*previewMarker);
            // A failed copy ends the growth for this frame; otherwise the loop would never finish.
            // The points beyond the pool then have no marker.
            if (!m) break;
            m_markers.emplace_back(m);
        }
    for (std::size_t i = 0; i < m_markers.size(); ++i) {
        if (!m_markers[i]) continue;
        const bool on = i < points.size();
        // gm cannot be null here, since points is filled only when there is a manager. All markers
        // share one height, 0.06 above the start of the line, whatever height the points carry.
        if (on) m_markers[i]->transform().setPosition({points[i].x, gm->lineStart().y + 0.06f, points[i].z});
        if (m_markers[i]->activeSelf() != on) m_markers[i]->setActive(on);
    }
}

bool ArmyTools::fieldEmpty() {
    GameManager* gm = manager();
    // Units not placed one by one (the sandbox's mass fill) count too: an army joins no one.
    return gm && gm->troopsonField == 0 && gm->orcsInField == 0 && engine().findWithTag("Player").empty();
}

void ArmyTools::Line() {
    if (GameManager* gm = manager()) {
        // Toggled first, so the message below names the new state.
        gm->ToggleLine();
        say(std::string(gm->lineMode ? chooseText(engine(), "Drag across the field to place a line",
                                                  "Проведите по полю, чтобы поставить линию")
                                     : chooseText(engine(), "Line placement off", "Линия выключена")));
    }
}

// Ignored without a word once the fight has begun. The count is checked before submitting, so an
// undo with nothing to take back never becomes a command; Clear() follows the same pattern.
void ArmyTools::Undo() {
    GameManager* gm = manager();
    if (!gm || gm->myGameState != GameManager::GameState::BeforePlay) return;
    if (gm->placedCount() == 0) return say(std::string(chooseText(engine(), "Nothing to undo", "Нечего отменять")));
    BattleCommands::of(engine()).submit(BattleCommand::undo());
}

void ArmyTools::Clear() {
    GameManager* gm = manager();
    if (!gm || gm->myGameState != GameManager::GameState::BeforePlay) return;
    if (gm->placedCount() == 0) return say(std::string(chooseText(engine(), "The field is empty", "Поле пусто")));
    BattleCommands::of(engine()).submit(BattleCommand::clear());
}

void ArmyTools::ToggleSlots() {
    if (!slotsPanel) return;
    const bool on = !slotsPanel->activeSelf();
    // The labels are read from the store only on opening, before the panel shows, so it does not
    // appear with old contents.
    if (on) refreshSlots();
    if (slotsNote) slotsNote->text.clear();
    slotsPanel->setActive(on);
}

void ArmyTools::refreshSlots() {
    // Stops at the shorter of the slot count and the label list, so a layout with fewer labels
    // works. Slots count from 0 in code and from 1 on screen: index 2 holding 12 units reads "3:
    // 12 units".
    for (int i = 0; i < ArmyStore::kSlots && i < static_cast<int>(slotLabels.size()); ++i) {
        if (!slotLabels[i]) continue;
        const ArmyStore::Slot slot = m_store.load(scope(), i);
        std::string s = std::to_string(i + 1) + ": ";
        switch (slot.status) {
            case ArmyStore::Status::Empty: s += chooseText(engine(), "empty", "пусто"); break;
            case ArmyStore::Status::Damaged: s += chooseText(engine(), "damaged", "повреждён"); break;
            case ArmyStore::Status::Ok:
                s += std::to_string(slot.army.size()) + " " + std::string(chooseText(engine(), "units", "воинов"));
                break;
        }
        slotLabels[i]->text = s;
    }
}

void ArmyTools::Save(int slot) {
    GameManager* gm = manager();
    if (!gm) return;
    const Army army = gm->placedArmy();
    // An empty army stops here, before the store is touched, so pressing Save on a bare field
    // cannot wipe a kept army.
    if (army.empty()) return say(std::string(chooseText(engine(), "Place some troops first", "Сначала поставьте войска")));
    std::string error;
    if (!m_store.save(scope(), slot, army, error)) {
        // The store's own reason goes to the log; the player sees only the short note.
        Log::info("army slot: " + error);
        return say(std::string(chooseText(engine(), "Could not save the army", "Не удалось сохранить армию")));
    }
    refreshSlots();
    say(std::string(chooseText(engine(), "Army saved in slot ", "Армия сохранена в ячейку ")) + std::to_string(slot + 1));
}

// True means the command was submitted, not that every unit found a place; the refused ones are
// reported through onGroupPlaced. In a state other than BeforePlay it returns false without a
// note.
bool ArmyTools::placeArmy(const Army& army, const std::string& from) {
    GameManager* gm = manager();
    if (!gm || gm->myGameState != GameManager::GameState::BeforePlay) return false;
    if (!fieldEmpty()) {
        say(std::string(chooseText(engine(), "Clear the field first", "Сначала очистите поле")));
        return false;
    }
    // The panel closes first, so the note of what was placed shows over the field.
    if (slotsPanel) slotsPanel->setActive(false);
    // The name is set only around submit(), so the handler uses it for a report raised during that
    // call and a later group cannot be announced under it.
    m_placing = from;
    BattleCommands::of(engine()).submit(BattleCommand::loadArmy(army));
    m_placing.clear();
    return true;
}

void ArmyTools::Load(int slot) {
    const ArmyStore::Slot s = m_store.load(scope(), slot);
    const std::string n = std::to_string(slot + 1);
    switch (s.status) {
        case ArmyStore::Status::Empty:
            return say(std::string(chooseText(engine(), "Slot ", "Ячейка ")) + n +
                       std::string(chooseText(engine(), " is empty", " пуста")));
        case ArmyStore::Status::Damaged:
            return say(std::string(chooseText(engine(), "Slot ", "Ячейка ")) + n +
                       std::string(chooseText(engine(), " is damaged: nothing loaded", " повреждена: ничего не загружено")));
        case ArmyStore::Status::Ok: break;
    }
    // The result can be ignored: placeArmy() gives its own note when the field is not empty.
    placeArmy(s.army, std::string(chooseText(engine(), "Slot ", "Ячейка ")) + n);
}

void ArmyTools::Export() {
    GameManager* gm = manager();
    if (!gm) return;
    const Army army = gm->placedArmy();
    if (army.empty()) return say(std::string(chooseText(engine(), "Place some troops first", "Сначала поставьте войска")));
    const auto code = armyCode(army);
    // The order matters: the test for a missing code comes first, so *code is read only when there
    // is one.
    if (!code || !ClipboardSystem::of(engine()).clipboard().setText(*code))
        return say(std::string(chooseText(engine(), "Could not copy the army code", "Не удалось скопировать код армии")));
    say(std::string(chooseText(engine(), "Army code copied", "Код армии скопирован")));
}

// Commas become spaces, so "-3,0,5,2" and "-3 0 5 2" both give a line from X -3, Z 0 to X 5, Z 2.
// Words after the fourth are never read. If one of the four is not accepted as a number, nothing
// is submitted and the input is logged through printable().
void ArmyTools::PlaceLine(const std::string& ends) {
    GameManager* gm = manager();
    if (!gm) return;
    std::string text = ends;
    for (char& c : text)
        if (c == ',') c = ' ';
    std::istringstream in(text);
    std::string w[4];
    in >> w[0] >> w[1] >> w[2] >> w[3];
    std::optional<float> v[4];
    for (int i = 0; i < 4; ++i) v[i] = readFloat(w[i], 1e6f);
    if (!v[0] || !v[1] || !v[2] || !v[3]) return Log::info("army: a line needs \"X1,Z1,X2,Z2\", not \"" + printable(ends) + "\"");
    // With no troop chosen the command still goes out, carrying kNoTroop in place of a troop
    // index.
    const int troop = gm->spawntroop ? gm->currentTroop : BattleCommand::kNoTroop;
    BattleCommands::of(engine()).submit(BattleCommand::line(troop, !gm->humanspawn, {*v[0], 0.f, *v[1]}, {*v[2], 0.f, *v[3]}));
}

void ArmyTools::PasteCode(const std::string& code) { importCode(code); }

void ArmyTools::Import() { importCode(ClipboardSystem::of(engine()).clipboard().text()); }

void ArmyTools::importCode(const std::string& code) {
    std::string error;
    // Parsed in full before the field is touched, so a bad code leaves everything as it was.
    const auto army = parseArmyCode(code, error);
    if (!army) {
        Log::info("army code: " + error);
        return say(std::string(chooseText(engine(), "The clipboard holds no army code: nothing changed",
                                          "В буфере обмена нет кода армии: ничего не изменилось")));
    }
    placeArmy(*army, std::string(chooseText(engine(), "Army code", "Код армии")));
}

void ArmyTools::UseThisArmy() {
    GameManager* gm = manager();
    if (!gm) return;
    Army army;
    // In a mission only the player's own side is carried, since orc units are skipped; the sandbox
    // keeps both. With 10 humans and 4 orcs placed, a mission carries 10 units and the sandbox 14.
    for (const auto& u : gm->placedArmy())
        if (!u.orc || !gm->missionMode()) army.push_back(u);
    if (army.empty()) return;
    // Must be stored before the restart is submitted, because start() in the new scene looks for
    // it there. An empty army returns above and so does not restart the battle.
    ArmyCarry::of(engine()).pending = army;
    BattleCommands::of(engine()).submit(BattleCommand::button("restart"));
}

}  // namespace cf
