#pragma once
// The sandbox's mass battle: one press fills both halves of a field sized for
// the armies with N units a side, so the scale of a battle can be seen in the
// window. Humans come from the troops the player has unlocked, orcs from the
// kinds the sandbox offers; a unit is placed only where the field's walkable
// ground is (never on a rock, a tree or off the field).
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"

namespace cf {

class MassBattle : public Component {
    CF_COMPONENT(MassBattle)
public:
    /// The mass fields, smallest first, and the side of each (metres, a square): a
    /// fill of N a side takes the first field whose half holds N (see fieldFor).
    std::vector<Ref<GameObject>> fields;
    std::vector<float> fieldSides;
    /// Shown in the sandbox until the fight begins; holds the size buttons.
    Ref<GameObject> panel;
    /// The battlefields and the orc half's mark a mass field replaces while it is shown.
    std::vector<Ref<GameObject>> hideWhenFilled;
    /// The camera whose mover follows the field: a larger field lets it range and climb
    /// further (its mover listens to onFieldFilled).
    Ref<GameObject> camera;
    Ref<GameObject> cameraRig;

    /// Metres between neighbours in a filled army, and between the two armies' fronts and the centre line.
    static constexpr float kSpacing = 1.5f;
    static constexpr float kFrontGap = 6.f;
    /// Largest army a side.
    static constexpr int kMaxPerSide = 10000;

    void describe(Fields& f) override;
    void start() override;
    void update() override;

    /// A mass battle button: submits the fill command.
    void Fill(int perSide);
    /// Fills both halves with `perSide` units a side (1..kMaxPerSide), replacing every unit
    /// placed so far; only in the sandbox and before the fight. What the fill command does.
    void fill(int perSide);
    /// Fired after a fill with the side of the field it took (metres).
    Event<float> onFieldFilled;

    static void registerType();

    /// Index of the first of `sides` whose half holds `perSide` units kSpacing apart
    /// behind the front gap; the last one when none does; -1 when there is none.
    static int fieldFor(int perSide, const std::vector<float>& sides);
    /// Where a side's units stand on a field of `side` metres, row by row from the
    /// front: x across, z towards the human side for humans (positive) and the orc side
    /// for orcs (negative). Every slot of the half; the caller takes what it needs.
    static std::vector<Vec3> slots(float side, bool humans);

private:
    // The unlocked human troop indices and the orc troop indices the sandbox offers.
    std::vector<int> humanKinds() const;
    std::vector<int> orcKinds() const;
    int placeSide(GameObject& ground, float side, bool humans, int perSide);
    void fitCamera(float side);
};

}  // namespace cf
