#pragma once
// A standing (or riding) figure built from a description: the build, the
// colours, what it wears on its head, what it holds in each hand. Humans and
// orcs of every troop kind are the same skeleton dressed differently, so the
// renderer's poses fit all of them.
#include <optional>

#include "game/models/ModelKit.h"

namespace cf::models {

enum class Headgear { Bare, Hair, Helm, GreatHelm, KettleHat, Hood, WizardHat, Mitre, Cap, FeatherCap, Crown,
                      OrcHelm, HornedHelm, BoneCrown, Topknot };
enum class Weapon { None, Sword, Greatsword, Mace, Pitchfork, Halberd, Spear, Lance, Crossbow, Arbalest, Staff,
                    Axe, Cleaver, BigAxe, Club, Dagger, Boulder };
enum class Offhand { None, RoundShield, KiteShield, TowerShield, Buckler, Bow, Longbow, ShortBow };

struct HumanoidLook {
    float scale = 1.f;       ///< overall height factor
    float bulk = 1.f;        ///< width of torso and limbs
    float legLength = 1.f;
    float armLength = 1.f;
    float headSize = 1.f;
    float headForward = 0.f; ///< metres the head juts forward (orcs hunch)
    float belly = 0.f;       ///< metres an ogre's belly sticks out

    Color skin, legs, boots, torso;
    std::optional<Color> tabard, trim, sleeves, cape, pauldrons, beard;
    std::optional<Color> robe;  ///< a long robe instead of breeches
    bool orcFace = false, bigEars = false, tusks = false;
    Color eyes = rgb(40, 30, 20);
    bool glowingEyes = false;  ///< eyes drawn self-lit (a dark orc's red stare)

    Headgear head = Headgear::Bare;
    Color headColor = rgb(150, 156, 165);
    std::optional<Color> plume;

    Weapon weapon = Weapon::None;
    Color weaponColor = rgb(215, 220, 228);  ///< blade, head or bolt
    Color haftColor = rgb(120, 80, 45);
    Color orbColor = rgb(255, 150, 60);      ///< a staff's glowing top
    Offhand offhand = Offhand::None;
    Color shieldColor = rgb(40, 85, 190);
    Color shieldTrim = rgb(227, 180, 60);
    bool quiver = false;
};

/// Adds a figure standing at the origin to `kit`, or seated with its hips at
/// `seat` (legs astride, on the Mount part) when `seated`.
void addHumanoid(ModelKit& kit, ModelKit& glow, const HumanoidLook& look, bool seated = false, Vec3 seat = {});

}  // namespace cf::models
