/*
 * Describes the troops of both sides and turns each into finished meshes for the library. A table
 * pairs a troop name with a function that starts from a base look, overrides what differs, and
 * builds the figure on foot, on a mount or beside a machine. Registration runs these functions one
 * by one, each on an empty figure, and stores the body under the troop's name, plus a second glow
 * mesh when there is one. The name list reads the same table, so the two cannot drift apart.
 */
#include "game/models/TroopModels.h"

#include <functional>
#include <utility>

#include "engine/render/MeshLibrary.h"
#include "game/models/Humanoid.h"
#include "game/models/Mounts.h"
#include "game/models/Palette.h"

namespace cf::models {

using namespace palette;

namespace {

// --- humans ------------------------------------------------------------------------------
HumanoidLook soldier() {
    // The base for humans other than casters. Weapon and offhand stay at None, so an entry that
    // sets neither is unarmed. The shield colours are filled in already, so choosing a shield is
    // enough to get a blue one with steel trim.
    HumanoidLook l;
    l.skin = kSkin;
    l.legs = kDarkSteel;
    l.boots = kBrown;
    l.torso = kSteel;
    l.tabard = kBlue;
    l.head = Headgear::Helm;
    l.headColor = kSteel;
    l.shieldColor = kBlue;
    l.shieldTrim = kSteel;
    l.haftColor = kWood;
    return l;
}

// The robe colour goes to legs and torso as well, so an entry that changes just the torso, as
// BattleMage does, keeps the rest in the robe's colour.
HumanoidLook caster(Color robe, Headgear hat, Color hatColor, Color orb) {
    HumanoidLook l;
    l.skin = kSkin;
    l.legs = robe;
    l.boots = kBrown;
    l.torso = robe;
    l.robe = robe;
    l.head = hat;
    l.headColor = hatColor;
    l.weapon = Weapon::Staff;
    l.weaponColor = kGold;
    l.haftColor = kWood;
    l.orbColor = orb;
    return l;
}

// The bow is an offhand item and the weapon stays None. The blue tabard comes along from
// soldier(), so a bowman meant to go without must reset it.
HumanoidLook bowman(Offhand bow) {
    HumanoidLook l = soldier();
    l.torso = kTan;
    l.legs = kBrown;
    l.sleeves = kTan;
    l.head = Headgear::Hair;
    l.headColor = kHair;
    l.offhand = bow;
    l.quiver = true;
    return l;
}

// --- orcs ----------------------------------------------------------------------------------
HumanoidLook orc(Color skin) {
    // The base for goblins and trolls too. Sleeves take the skin colour so the arms look bare, but
    // they are a copy: changing `skin` afterwards leaves them in the old colour. Every look made
    // from this also starts with an axe, which differently armed troops have to replace.
    HumanoidLook l;
    l.skin = skin;
    l.orcFace = true;
    l.tusks = true;
    l.bulk = 1.22f;
    l.headForward = 0.07f;
    l.armLength = 1.08f;
    l.legs = kDarkLeather;
    l.boots = kDarkLeather;
    l.torso = kLeather;
    l.sleeves = skin;
    l.eyes = rgb(250, 215, 60);
    l.head = Headgear::Topknot;
    l.headColor = rgb(30, 26, 22);
    l.weapon = Weapon::Axe;
    l.weaponColor = rgb(120, 122, 128);
    l.haftColor = kDarkWood;
    l.shieldColor = kDarkWood;
    l.shieldTrim = kIron;
    return l;
}

// Keeps the orc's yellow eyes, longer arms, bare sleeves and leather legs. It comes with a dagger,
// so an archer has to clear the weapon.
HumanoidLook goblin() {
    HumanoidLook l = orc(kGoblinGreen);
    l.scale = 0.68f;
    l.bulk = 0.95f;
    l.headSize = 1.35f;
    l.headForward = 0.05f;
    l.bigEars = true;
    l.tusks = false;
    l.head = Headgear::Bare;
    l.torso = kDarkRed;
    l.weapon = Weapon::Dagger;
    l.weaponColor = kIron;
    return l;
}

// The torso takes the same colour as skin and sleeves, so the upper body looks unclothed.
HumanoidLook troll() {
    HumanoidLook l = orc(kTrollSkin);
    l.scale = 1.45f;
    l.bulk = 1.25f;
    l.legLength = 0.9f;
    l.armLength = 1.35f;
    l.headSize = 0.9f;
    l.headForward = 0.12f;
    l.torso = kTrollSkin;
    l.tabard.reset();
    l.head = Headgear::Bare;
    l.weapon = Weapon::Club;
    l.haftColor = kWood;
    return l;
}

// Two kits because they end up as two library meshes, one for ordinary surfaces and one for
// self-lit ones.
struct Figure {
    ModelKit body, glow;
};

using Build = std::function<void(Figure&)>;

void standing(Figure& f, const HumanoidLook& l) { addHumanoid(f.body, f.glow, l); }

// The mount has to come first, since building it yields the seat. It is passed as a function
// because it needs the figure's kit to build into. Rider and animal share that kit and so become a
// single mesh.
void riding(Figure& f, const HumanoidLook& rider, const std::function<Vec3(ModelKit&)>& mount) {
    const Vec3 seat = mount(f.body);
    addHumanoid(f.body, f.glow, rider, true, seat);
}

void crewed(Figure& f, const SiegeLook& machine, HumanoidLook crew) {
    const Vec3 at = addSiegeEngine(f.body, machine);
    // The crew stands by and rides along: every piece of it moves with the machine.
    ModelKit c, unused;
    // The crew gets a kit of its own, so that moving all its pieces to the Mount part does not
    // also freeze the machine's throwing arm. Its glow kit is dropped, so a crew look must not
    // rely on glowing pieces.
    addHumanoid(c, unused, crew);
    c.mesh.setPart(MeshPart::Mount);
    // The crew is built at the origin; this carries it to the machine's crew spot and turns it 30
    // degrees about the vertical. Its size stays as built, even beside a larger machine.
    f.body.add(c.mesh, Mat4::trs(at, Quat::euler(0.f, 30.f, 0.f), Vec3::one()));
}

// Filled on the first call and kept for the rest of the run, so references into it stay valid.
// Entry order is the order of registration and of the name list. Each name becomes part of a
// library key, so renaming an entry renames its model.
const std::vector<std::pair<std::string, Build>>& catalogue() {
    static const std::vector<std::pair<std::string, Build>> all = [] {
        std::vector<std::pair<std::string, Build>> c;
        auto add = [&](std::string name, Build b) { c.emplace_back(std::move(name), std::move(b)); };

        // Infantry.
        add("Militia", [](Figure& f) {
            HumanoidLook l = soldier();
            l.torso = rgb(150, 118, 78);
            l.legs = kBrown;
            l.tabard = kLightBlue;
            l.head = Headgear::Cap;
            l.headColor = kTan;
            l.weapon = Weapon::Pitchfork;
            l.weaponColor = kDarkSteel;
            standing(f, l);
        });
        add("Swordsman", [](Figure& f) {
            HumanoidLook l = soldier();
            l.weapon = Weapon::Sword;
            l.offhand = Offhand::RoundShield;
            standing(f, l);
        });
        add("ShieldBearer", [](Figure& f) {
            HumanoidLook l = soldier();
            l.bulk = 1.15f;
            l.torso = kDarkSteel;
            l.head = Headgear::KettleHat;
            l.weapon = Weapon::Mace;
            l.offhand = Offhand::TowerShield;
            standing(f, l);
        });
        add("Halberdier", [](Figure& f) {
            HumanoidLook l = soldier();
            l.sleeves = kDarkBlue;
            l.head = Headgear::KettleHat;
            l.weapon = Weapon::Halberd;
            standing(f, l);
        });
        add("FootKnight", [](Figure& f) {
            HumanoidLook l = soldier();
            l.bulk = 1.08f;
            l.torso = l.legs = kBrightSteel;
            l.pauldrons = kBrightSteel;
            l.head = Headgear::GreatHelm;
            l.headColor = kBrightSteel;
            l.plume = kPlumeRed;
            l.weapon = Weapon::Sword;
            l.offhand = Offhand::KiteShield;
            l.shieldTrim = kWhiteRobe;
            standing(f, l);
        });
        add("Champion", [](Figure& f) {
            HumanoidLook l = soldier();
            l.scale = 1.1f;
            l.bulk = 1.12f;
            l.torso = l.legs = kBrightSteel;
            l.pauldrons = kGold;
            l.trim = kGold;
            l.cape = kDarkBlue;
            l.head = Headgear::Crown;
            l.headColor = kBrightSteel;
            l.plume = kGold;
            l.weapon = Weapon::Greatsword;
            standing(f, l);
        });
        // Ranged.
        add("Archer", [](Figure& f) { standing(f, bowman(Offhand::Bow)); });
        add("Crossbowman", [](Figure& f) {
            HumanoidLook l = soldier();
            l.head = Headgear::KettleHat;
            l.weapon = Weapon::Crossbow;
            l.haftColor = kWood;
            standing(f, l);
        });
        add("Longbowman", [](Figure& f) {
            HumanoidLook l = bowman(Offhand::Longbow);
            l.scale = 1.05f;
            l.head = Headgear::FeatherCap;
            l.headColor = kDarkBlue;
            l.plume = kPlumeRed;
            standing(f, l);
        });
        add("Ranger", [](Figure& f) {
            HumanoidLook l = bowman(Offhand::ShortBow);
            // `emplace` returns the colour it stores, so one statement sets both fields. A plain
            // chained assignment would yield the optional, which does not convert to a Color.
            l.torso = l.sleeves.emplace(kForest);
            // Drops the blue tabard inherited through bowman() from soldier().
            l.tabard.reset();
            l.trim = kBlue;
            l.cape = kForest;
            l.head = Headgear::Hood;
            l.headColor = kForest;
            standing(f, l);
        });
        add("ArbalestGuard", [](Figure& f) {
            HumanoidLook l = soldier();
            l.bulk = 1.12f;
            l.torso = kDarkSteel;
            l.pauldrons = kSteel;
            l.trim = kGold;
            l.head = Headgear::Helm;
            l.plume = kGold;
            l.weapon = Weapon::Arbalest;
            l.weaponColor = kSteel;
            standing(f, l);
        });
        // Casters.
        add("Mage", [](Figure& f) {
            HumanoidLook l = caster(kBlue, Headgear::WizardHat, kDarkBlue, rgb(255, 140, 40));
            l.beard = rgb(210, 205, 200);
            standing(f, l);
        });
        add("Priest", [](Figure& f) {
            HumanoidLook l = caster(kWhiteRobe, Headgear::Mitre, kWhiteRobe, rgb(255, 236, 140));
            l.trim = kGold;
            l.tabard = kGold;
            standing(f, l);
        });
        add("BattleMage", [](Figure& f) {
            HumanoidLook l = caster(kDarkBlue, Headgear::WizardHat, kBlue, rgb(255, 120, 30));
            l.torso = kSteel;
            l.pauldrons = kSteel;
            l.bulk = 1.1f;
            standing(f, l);
        });
        add("HighPriest", [](Figure& f) {
            HumanoidLook l = caster(kWhiteRobe, Headgear::Mitre, kGold, rgb(255, 246, 180));
            l.scale = 1.06f;
            l.trim = kGold;
            l.tabard = kGold;
            l.cape = kGold;
            standing(f, l);
        });
        add("Archmage", [](Figure& f) {
            HumanoidLook l = caster(rgb(38, 52, 150), Headgear::WizardHat, rgb(28, 38, 110), rgb(150, 225, 255));
            l.scale = 1.1f;
            l.trim = kGold;
            l.cape = kGold;
            l.beard = rgb(240, 240, 240);
            standing(f, l);
        });
        // Cavalry.
        add("ScoutRider", [](Figure& f) {
            HumanoidLook l = soldier();
            l.torso = kTan;
            l.head = Headgear::Cap;
            l.headColor = kDarkBlue;
            l.weapon = Weapon::Sword;
            // HorseLook is filled by position: coat, mane, barding, barding trim, armour. The
            // empty braces mean no cloth and no trim. Swapping fields of the same type in the
            // struct would change the horses without a compile error.
            riding(f, l, [](ModelKit& k) { return addHorse(k, {rgb(176, 124, 72), rgb(70, 46, 28), {}, {}, false}); });
        });
        add("Lancer", [](Figure& f) {
            HumanoidLook l = soldier();
            l.weapon = Weapon::Lance;
            l.weaponColor = kSteel;
            l.shieldColor = kBlue;
            l.offhand = Offhand::Buckler;
            riding(f, l, [](ModelKit& k) { return addHorse(k, {rgb(122, 78, 45), rgb(50, 32, 20), kBlue, kDarkBlue, false}); });
        });
        add("MountedKnight", [](Figure& f) {
            HumanoidLook l = soldier();
            l.torso = l.legs = kBrightSteel;
            l.pauldrons = kBrightSteel;
            l.head = Headgear::GreatHelm;
            l.headColor = kBrightSteel;
            l.plume = kPlumeRed;
            l.weapon = Weapon::Sword;
            l.offhand = Offhand::KiteShield;
            l.shieldTrim = kWhiteRobe;
            riding(f, l, [](ModelKit& k) { return addHorse(k, {rgb(120, 120, 124), rgb(40, 40, 44), kBlue, kSteel, true}); });
        });
        add("RoyalGuard", [](Figure& f) {
            HumanoidLook l = soldier();
            l.torso = l.legs = kBrightSteel;
            l.pauldrons = kGold;
            l.trim = kGold;
            l.cape = kBlue;
            l.head = Headgear::Crown;
            l.headColor = kBrightSteel;
            l.plume = kGold;
            l.weapon = Weapon::Sword;
            l.offhand = Offhand::KiteShield;
            l.shieldTrim = kGold;
            riding(f, l, [](ModelKit& k) { return addHorse(k, {rgb(232, 228, 220), rgb(200, 196, 190), kBlue, kGold, true}); });
        });
        add("HorseArcher", [](Figure& f) {
            HumanoidLook l = bowman(Offhand::ShortBow);
            l.head = Headgear::Cap;
            l.headColor = kDarkBlue;
            riding(f, l, [](ModelKit& k) { return addHorse(k, {rgb(78, 50, 32), rgb(30, 22, 16), {}, {}, false}); });
        });
        // Siege.
        HumanoidLook crew = soldier();
        // One look serves the four human machines. Changes to it must come before the entries
        // below, because each of them takes its own copy.
        crew.head = Headgear::Cap;
        crew.headColor = kTan;
        crew.torso = kTan;
        // Captured by value: the function lives on in the static table after this local is gone,
        // so a reference would dangle.
        add("Catapult", [crew](Figure& f) {
            crewed(f, {SiegeKind::Catapult, 1.f, kWood, kDarkWood, kIron, kBlue, {}, false}, crew);
        });
        add("Trebuchet", [crew](Figure& f) {
            crewed(f, {SiegeKind::Trebuchet, 1.f, kWood, kDarkWood, kIron, kBlue, {}, false}, crew);
        });
        add("Ballista", [crew](Figure& f) {
            crewed(f, {SiegeKind::Ballista, 1.f, kWood, kDarkWood, kIron, kBlue, {}, false}, crew);
        });
        add("RoyalTrebuchet", [crew](Figure& f) {
            // At size 1.2 the axle sits at 2.76 instead of 2.3, and the crew spot moves out by the
            // same factor. The gold is the trim, which adds a band to the counterweight and to the
            // banner.
            crewed(f, {SiegeKind::Trebuchet, 1.2f, rgb(150, 100, 58), kDarkWood, kDarkSteel, kBlue, kGold, false}, crew);
        });

        // Orc infantry.
        add("Goblin", [](Figure& f) {
            HumanoidLook l = goblin();
            l.offhand = Offhand::Buckler;
            standing(f, l);
        });
        add("Grunt", [](Figure& f) { standing(f, orc(kOrcGreen)); });
        add("OrcWarrior", [](Figure& f) {
            HumanoidLook l = orc(kOrcGreen);
            l.torso = kIron;
            l.pauldrons = kBone;
            l.head = Headgear::OrcHelm;
            l.headColor = kIron;
            l.weapon = Weapon::Cleaver;
            l.offhand = Offhand::RoundShield;
            standing(f, l);
        });
        add("Troll", [](Figure& f) { standing(f, troll()); });
        add("Ogre", [](Figure& f) {
            HumanoidLook l = troll();
            // troll() has already copied its skin colour into torso and sleeves, so all three need
            // the new one; changing `skin` alone would leave an ogre with a troll's arms and
            // chest. Long arms, short legs and the club carry over.
            l.skin = l.torso = kOgreSkin;
            l.sleeves = kOgreSkin;
            l.scale = 1.6f;
            l.bulk = 1.5f;
            l.belly = 0.16f;
            l.headSize = 0.8f;
            l.legs = kDarkRed;
            l.head = Headgear::Topknot;
            standing(f, l);
        });
        // Orc ranged.
        add("GoblinArcher", [](Figure& f) {
            HumanoidLook l = goblin();
            // Clears the goblin's dagger, since the bow is set separately as the offhand item.
            l.weapon = Weapon::None;
            l.offhand = Offhand::ShortBow;
            l.quiver = true;
            l.head = Headgear::Hood;
            l.headColor = kDarkRed;
            standing(f, l);
        });
        add("OrcArcher", [](Figure& f) {
            HumanoidLook l = orc(kOrcGreen);
            l.weapon = Weapon::None;
            l.tabard = kDarkRed;
            l.offhand = Offhand::Bow;
            l.quiver = true;
            standing(f, l);
        });
        add("SpearThrower", [](Figure& f) {
            HumanoidLook l = orc(kOrcGreen);
            l.torso = kDarkLeather;
            l.pauldrons = kBone;
            l.head = Headgear::HornedHelm;
            l.headColor = kIron;
            l.weapon = Weapon::Spear;
            l.weaponColor = kBone;
            standing(f, l);
        });
        // Orc casters and the dark orc.
        add("Shaman", [](Figure& f) {
            // Starts from orc() because caster() would give human skin and no tusks, so robe,
            // torso and staff are set by hand here. The legs stay dark leather.
            HumanoidLook l = orc(kOrcGreen);
            l.robe = kDarkRed;
            l.torso = kDarkRed;
            l.head = Headgear::BoneCrown;
            l.plume = rgb(90, 200, 70);
            l.weapon = Weapon::Staff;
            l.weaponColor = kBone;
            l.orbColor = rgb(120, 255, 80);
            standing(f, l);
        });
        add("DarkWizard", [](Figure& f) {
            // The skin is darkened before orc() is called, so the bare sleeves get the darker
            // colour too. At -0.25 each channel keeps three quarters, taking green from 154 to
            // about 116.
            HumanoidLook l = orc(shade(kOrcGreen, -0.25f));
            l.robe = kPurple;
            l.torso = shade(kPurple, -0.3f);
            l.head = Headgear::WizardHat;
            l.headColor = shade(kPurple, -0.45f);
            l.trim = kBone;
            l.weapon = Weapon::Staff;
            l.weaponColor = kBone;
            l.orbColor = rgb(200, 110, 255);
            standing(f, l);
        });
        add("DarkOrc", [](Figure& f) {
            HumanoidLook l = orc(kDarkOrcSkin);
            l.scale = 1.3f;
            l.bulk = 1.32f;
            l.torso = l.legs = kBlackIron;
            l.pauldrons = kDarkRed;
            l.head = Headgear::HornedHelm;
            l.headColor = kBlackIron;
            l.eyes = rgb(255, 60, 30);
            l.glowingEyes = true;
            l.weapon = Weapon::BigAxe;
            l.weaponColor = rgb(150, 150, 158);
            standing(f, l);
        });
        // Orc cavalry.
        add("WolfRider", [](Figure& f) {
            HumanoidLook l = goblin();
            l.weapon = Weapon::Spear;
            l.weaponColor = kIron;
            riding(f, l, [](ModelKit& k) { return addWolf(k, kWolfGrey); });
        });
        add("BoarRider", [](Figure& f) {
            HumanoidLook l = orc(kOrcGreen);
            l.torso = kIron;
            l.head = Headgear::OrcHelm;
            l.headColor = kIron;
            riding(f, l, [](ModelKit& k) { return addBoar(k, kBoarBrown); });
        });
        // Orc siege.
        add("OrcCatapult", [](Figure& f) {
            // By position: kind, size, wood, dark wood, metal, banner, trim, spiked. The final
            // true adds spikes to the frame and swaps the single stone for two bone-coloured
            // balls. The crew is a plain goblin(), dagger included.
            crewed(f, {SiegeKind::Catapult, 1.f, kDarkWood, rgb(60, 40, 24), kIron, kDarkRed, {}, true}, goblin());
        });
        add("RockTroll", [](Figure& f) {
            HumanoidLook l = troll();
            l.weapon = Weapon::Boulder;
            l.head = Headgear::Topknot;
            l.legs = kDarkRed;
            standing(f, l);
        });
        return c;
    }();
    return all;
}

}  // namespace

void addTroopModels(MeshLibrary& library) {
    for (const auto& [name, build] : catalogue()) {
        // A fresh figure for each entry, since the meshes are moved out below and one troop's
        // parts or pivots must not reach the next.
        Figure f;
        build(f);
        library.add("troop/" + name, std::move(f.body.mesh));
        // The second mesh is added only where something glows, so code that looks up a .glow name
        // must be ready for it to be missing.
        if (!f.glow.mesh.empty()) library.add("troop/" + name + ".glow", std::move(f.glow.mesh));
    }
}

const std::vector<std::string>& troopModelNames() {
    // Copied once from the catalogue, in its order. The names come without the troop/ prefix, and
    // glow meshes are not listed.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& entry : catalogue()) n.push_back(entry.first);
        return n;
    }();
    return names;
}

}  // namespace cf::models
