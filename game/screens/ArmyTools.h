#pragma once
// The army tools before FIGHT: the LINE switch and its preview, UNDO and CLEAR, five kept
// armies per mission (and five for the sandbox), an army's code on the clipboard and back,
// and "Use this army" on the outcome panels. Each change to the field is a battle command;
// what the tools could not do is told in one short note, and then nothing has changed.
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/ArmyStore.h"
#include "game/battle/GameManager.h"

namespace cf {

class ArmyTools : public Component {
    CF_COMPONENT(ArmyTools)
public:
    /// The tools' note; shown for noteSeconds of real time.
    Ref<Text> note;
    float noteSeconds = 2.5f;
    /// The LINE button's image, tinted while line placement is on.
    Ref<Image> lineButton;
    Color lineOnColor{0.18f, 0.39f, 0.65f, 1.f};
    /// The panel of the five slots, and each slot's label (same index).
    Ref<GameObject> slotsPanel;
    std::vector<Ref<Text>> slotLabels;
    /// The note inside the slots' panel, used while it is open.
    Ref<Text> slotsNote;
    /// One marker of the line preview, copied for each point of a dragged line.
    Ref<GameObject> previewMarker;

    void describe(Fields& f) override;
    void start() override;
    void update() override;
    void onDestroy() override;

    static void registerType();

    // The battle screen's buttons.
    void Line();
    void Undo();
    void Clear();
    void ToggleSlots();
    void Save(int slot);
    void Load(int slot);
    void Export();
    void Import();
    void UseThisArmy();
    /// For game scripts: a line of the chosen troop, "X1,Z1,X2,Z2" on the ground.
    void PlaceLine(const std::string& ends);
    /// For game scripts: places the army of an army code, as a pasted code would.
    void PasteCode(const std::string& code);

    /// Shows `text` in the note now.
    void say(std::string text);
    /// The store the slots read and write (the player's store unless a test set another).
    void setStore(ArmyStore store) { m_store = std::move(store); }
    /// The slots' scope of the battle: its mission, or the sandbox.
    int scope() const;

private:
    GameManager* manager();
    /// Places `army` as one command, when the field is empty; says what happened.
    bool placeArmy(const Army& army, const std::string& from);
    void refreshSlots();
    void importCode(const std::string& code);
    void showPreview();
    bool fieldEmpty();

    ArmyStore m_store = ArmyStore::player();
    double m_noteAge = 1e9;
    Color m_lineBaseColor;
    std::vector<Ref<GameObject>> m_markers;
    Event<int, int>::Id m_groupSubscription = 0;
    std::string m_placing;  // what the group being placed came from, for its note
};

}  // namespace cf
