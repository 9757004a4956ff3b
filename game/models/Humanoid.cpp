/*
 * Assembles a two-legged figure from boxes, balls, cones and beams according to a HumanoidLook.
 * addHumanoid first derives a Frame of joint positions, which the builders for legs, torso, arms,
 * face, headgear, weapon and offhand all read, so that the pieces meet. They work at unit scale
 * with the feet at y = 0, facing +z with the right hand at +x, and tag geometry by setting the
 * kit's current part before adding it. Glowing pieces go to a second kit. Scale and seat position
 * are applied once at the end, to both meshes and pivots.
 */
#include "game/models/Humanoid.h"

#include <cmath>

namespace cf::models {

namespace {

constexpr float kDeg = 3.14159265f / 180.f;

// Joint positions before scaling, shared by the builders. A change here moves geometry and pivots
// together.
struct Frame {
    float hip, shoulder, neck, armX;
    Vec3 head;
    float headR;
    Vec3 rightHand, leftHand;
};

// With leg length, arm length and head size at 1, the hip is at 0.88, the shoulder at 1.40, the
// neck at 1.46, the head's centre at 1.60 and the hands at 0.86. Longer legs lift everything above
// them; bulk widens the stance of the arms but changes no height.
Frame frameOf(const HumanoidLook& l) {
    Frame f{};
    f.hip = 0.88f * l.legLength;
    f.shoulder = f.hip + 0.52f;
    f.neck = f.hip + 0.58f;
    f.armX = 0.305f * l.bulk;
    f.headR = 0.14f * l.headSize;
    // Adding the radius to the neck height rests the head on the neck, so a larger head grows
    // upwards instead of sinking into the chest.
    f.head = {0.f, f.hip + 0.58f + f.headR, l.headForward};
    // The sleeve is 0.5 of an arm length long, so 0.54 puts the hand's centre just past its end.
    f.rightHand = {f.armX, f.shoulder - 0.54f * l.armLength, 0.f};
    f.leftHand = {-f.armX, f.shoulder - 0.54f * l.armLength, 0.f};
    return f;
}

void legs(ModelKit& k, const HumanoidLook& l, const Frame& f, bool seated) {
    const float b = l.bulk;
    // A standing robe replaces both legs and belongs to the body, so no leg geometry exists to
    // swing. A seated figure gets ordinary legs even when it has a robe, since the closed cone
    // could not straddle a mount.
    if (l.robe && !seated) {
        k.part = MeshPart::Body;
        // The cone's centre is at half its height, which puts the hem on the ground.
        k.cone(0.36f * b, f.hip + 0.35f, {0.f, (f.hip + 0.35f) * 0.5f, 0.f}, *l.robe, {}, 10);
        k.box({0.40f * b, 0.06f, 0.30f * b}, {0.f, 0.05f, 0.f}, shade(*l.robe, -0.25f));
        return;
    }
    for (float side : {-1.f, 1.f}) {
        if (seated) {
            // Riding legs are tagged as part of the mount, not as left and right legs, which keeps
            // them out of the walking parts.
            k.part = MeshPart::Mount;
            // Knees and feet spread by fixed distances; bulk moves the hips and thickens the limbs
            // but does not widen the straddle.
            const Vec3 hip{0.13f * b * side, f.hip, 0.f}, knee{0.32f * side, f.hip - 0.1f, 0.32f},
                foot{0.34f * side, f.hip - 0.58f, 0.24f};
            k.beam(hip, knee, 0.17f * b, l.legs);
            k.beam(knee, foot, 0.15f * b, l.legs);
            k.box({0.16f * b, 0.14f, 0.26f * b}, foot + Vec3{0.f, -0.02f, 0.05f}, l.boots);
            continue;
        }
        k.part = side < 0 ? MeshPart::LeftLeg : MeshPart::RightLeg;
        // The leg fills the space from 0.12 up to the hip: for a hip at 0.88 it is 0.76 high and
        // centred at 0.50. The boot below reaches 0.15, so the two overlap and leave no gap at the
        // ankle.
        k.box({0.17f * b, f.hip - 0.12f, 0.21f * b}, {0.11f * b * side, 0.12f + (f.hip - 0.12f) * 0.5f, 0.f}, l.legs);
        k.box({0.19f * b, 0.15f, 0.28f * b}, {0.11f * b * side, 0.075f, 0.03f}, l.boots);
    }
}

void torso(ModelKit& k, const HumanoidLook& l, const Frame& f) {
    const float b = l.bulk;
    k.part = MeshPart::Body;
    // The chest runs from 0.02 below the hip up to the neck height, overlapping the legs slightly.
    k.box({0.46f * b, 0.6f, 0.28f * b}, {0.f, f.hip + 0.28f, 0.f}, l.torso);
    // `belly` is how far the ball is pushed forward as well as the switch for it; zero or less
    // leaves it out.
    if (l.belly > 0.f) k.ball(0.3f * b, {0.f, f.hip + 0.2f, 0.05f + l.belly}, l.skin, {1.f, 0.9f, 0.8f});
    if (l.tabard) {
        // The chest's front face is at 0.14 times bulk. The panel is centred 0.01 beyond that and
        // stands out 0.03, because coplanar faces would flicker. Front and back panels end at the
        // same height on top, but the front one hangs lower.
        k.box({0.38f * b, 0.66f, 0.04f}, {0.f, f.hip + 0.16f, 0.14f * b + 0.01f}, *l.tabard);
        k.box({0.38f * b, 0.58f, 0.04f}, {0.f, f.hip + 0.2f, -0.14f * b - 0.01f}, *l.tabard);
    }
    // The trim stands out slightly further than the tabard, so it shows on top of it. It does not
    // depend on a tabard being present.
    if (l.trim) {
        k.box({0.39f * b, 0.05f, 0.05f}, {0.f, f.hip - 0.15f, 0.14f * b + 0.015f}, *l.trim);
        k.box({0.05f, 0.4f, 0.05f}, {0.f, f.hip + 0.28f, 0.14f * b + 0.02f}, *l.trim);
    }
    k.box({0.49f * b, 0.07f, 0.31f * b}, {0.f, f.hip + 0.04f, 0.f}, shade(l.boots, -0.1f));
    if (l.cape) k.box({0.44f * b, 0.95f, 0.04f}, {0.f, f.shoulder - 0.46f, -0.14f * b - 0.06f}, *l.cape, {-8.f, 0.f, 0.f});
    if (l.quiver) {
        // The quiver leans 20 degrees to the right, which brings the middle of its top to about x
        // = 0.12 + 0.25 * sin 20 = 0.21. The feathers are placed round that point by hand, so they
        // must be moved along with it.
        k.box({0.14f, 0.5f, 0.12f}, {0.12f, f.hip + 0.36f, -0.2f * b}, l.haftColor, {0.f, 0.f, -20.f});
        for (float dx : {-0.03f, 0.02f, 0.06f})
            k.box({0.03f, 0.1f, 0.05f}, {0.2f + dx, f.hip + 0.66f, -0.2f * b}, rgb(240, 240, 235), {0.f, 0.f, -20.f});
    }
}

void arms(ModelKit& k, const HumanoidLook& l, const Frame& f) {
    const float b = l.bulk;
    // Without a sleeve colour of their own, the arms match the torso.
    const Color sleeve = l.sleeves.value_or(l.torso);
    for (float side : {-1.f, 1.f}) {
        k.part = side < 0 ? MeshPart::LeftArm : MeshPart::RightArm;
        const float x = f.armX * side;
        // The box hangs from the shoulder, its centre half its length below, so the shoulder pivot
        // set in addHumanoid is at its top.
        k.box({0.13f * b, 0.5f * l.armLength, 0.15f * b}, {x, f.shoulder - 0.25f * l.armLength, 0.f}, sleeve);
        k.ball(0.12f * b, {x, f.shoulder, 0.f}, sleeve, Vec3::one(), 6, 3);
        if (l.pauldrons) k.ball(0.15f * b, {x + 0.02f * side, f.shoulder + 0.03f, 0.f}, *l.pauldrons, {1.2f, 0.75f, 1.1f}, 6, 3);
        k.ball(0.075f * b, side < 0 ? f.leftHand : f.rightHand, l.skin, Vec3::one(), 5, 3);
    }
}

// Both kits are switched to the head part because the eyes may land in either. Orc features scale
// with the head radius throughout; the round face has eyes of a fixed size.
void face(ModelKit& k, ModelKit& glow, const HumanoidLook& l, const Frame& f) {
    const Vec3 h = f.head;
    const float r = f.headR;
    k.part = glow.part = MeshPart::Head;
    if (l.orcFace) {
        k.box({2.1f * r, 1.9f * r, 2.1f * r}, h, l.skin);
        k.box({2.3f * r, 0.8f * r, 1.3f * r}, h + Vec3{0.f, -0.75f * r, 0.55f * r}, shade(l.skin, -0.08f));
        k.box({2.2f * r, 0.35f * r, 0.5f * r}, h + Vec3{0.f, 0.45f * r, 0.95f * r}, shade(l.skin, -0.3f));
        // Eyes that glow go to the other kit, so they can be drawn apart from the rest of the
        // head.
        for (float side : {-1.f, 1.f})
            (l.glowingEyes ? glow : k).box({0.5f * r, 0.32f * r, 0.1f * r}, h + Vec3{0.45f * r * side, 0.15f * r, 1.06f * r}, l.eyes);
        if (l.tusks)
            for (float side : {-1.f, 1.f})
                k.spike(h + Vec3{0.6f * r * side, -0.9f * r, 1.15f * r}, h + Vec3{0.75f * r * side, -0.1f * r, 1.3f * r},
                        0.16f * r, rgb(232, 222, 190));
    } else {
        k.ball(r, h, l.skin, Vec3::one(), 8, 5);
        // At a radius of 0.14 the eyes' centres are at z = 0.129, about on the ball's surface at
        // that offset, so half of their depth shows.
        for (float side : {-1.f, 1.f}) k.box({0.035f, 0.03f, 0.02f}, h + Vec3{0.05f * side, 0.02f, 0.92f * r}, l.eyes);
    }
    if (l.bigEars)
        for (float side : {-1.f, 1.f})
            k.spike(h + Vec3{0.9f * r * side, 0.1f * r, 0.f}, h + Vec3{2.4f * r * side, 0.7f * r, -0.4f * r}, 0.35f * r,
                    shade(l.skin, -0.05f));
    if (l.beard) k.box({1.3f * r, 1.1f * r, 0.5f * r}, h + Vec3{0.f, -0.85f * r, 0.75f * r}, *l.beard);
}

// Widths are multiples of the head radius so that headgear fits any head size, while many heights
// are fixed lengths.
void headgear(ModelKit& k, const HumanoidLook& l, const Frame& f) {
    const Vec3 h = f.head;
    const float r = f.headR;
    const Color c = l.headColor;
    k.part = MeshPart::Head;
    switch (l.head) {
    case Headgear::Bare: break;
    case Headgear::Hair:
        k.box({2.05f * r, 0.6f * r, 2.0f * r}, h + Vec3{0.f, 0.72f * r, -0.1f * r}, c);
        k.box({2.05f * r, 1.2f * r, 0.6f * r}, h + Vec3{0.f, 0.1f * r, -0.8f * r}, c);
        break;
    case Headgear::Helm:
    case Headgear::Crown:
        // The band spans 0.02 to 0.14 above the head's centre and the cone 0.14 to 0.29, so they
        // meet exactly; change one and the other must follow.
        k.cylinder(r * 1.1f, 0.12f, h + Vec3{0.f, 0.08f, 0.f}, c, {}, 10);
        k.cone(r * 1.14f, 0.15f, h + Vec3{0.f, 0.215f, 0.f}, c, {}, 10);
        k.box({0.035f, 0.12f, 0.04f}, h + Vec3{0.f, 0.f, r + 0.005f}, c);
        if (l.head == Headgear::Crown) {
            const Color gold = rgb(240, 196, 64);
            k.cylinder(r * 1.18f, 0.06f, h + Vec3{0.f, 0.13f, 0.f}, gold, {}, 10);
            for (int i = 0; i < 5; ++i) {
                const float a = (i * 72.f) * kDeg;
                // The points start at the front and stand at 0.16, the top edge of the gold ring,
                // which is centred at 0.13 and 0.06 high.
                const Vec3 at = h + Vec3{std::sin(a) * r * 1.12f, 0.16f, std::cos(a) * r * 1.12f};
                k.spike(at, at + Vec3{0.f, 0.1f, 0.f}, 0.03f, gold, 4);
            }
        }
        break;
    case Headgear::GreatHelm:
        k.cylinder(r * 1.16f, 2.15f * r, h + Vec3{0.f, 0.05f, 0.f}, c, {}, 10);
        // The lid's base is set a hair below the cylinder's top to avoid a visible seam.
        k.cone(r * 1.16f, 0.08f, h + Vec3{0.f, 0.05f + 1.07f * r + 0.04f, 0.f}, c, {}, 10);
        k.box({1.6f * r, 0.05f, 0.04f}, h + Vec3{0.f, 0.04f, 1.13f * r}, rgb(25, 25, 30));
        k.box({0.04f, 1.2f * r, 0.05f}, h + Vec3{0.f, -0.1f * r, 1.14f * r}, shade(c, 0.2f));
        break;
    case Headgear::KettleHat:
        k.ball(r * 1.1f, h + Vec3{0.f, 0.06f, 0.f}, c, {1.f, 0.75f, 1.f}, 10, 5);
        k.cylinder(r * 1.95f, 0.03f, h + Vec3{0.f, 0.05f, 0.f}, c, {}, 12);
        break;
    case Headgear::Hood:
        k.ball(r * 1.25f, h + Vec3{0.f, 0.02f, -0.03f}, c, Vec3::one(), 9, 6);
        // The hood's ball is larger than the head and swallows the face, so a skin-coloured panel
        // is put in front of it.
        k.box({1.2f * r, 1.1f * r, 0.06f}, h + Vec3{0.f, -0.05f * r, 1.2f * r}, l.skin);
        k.spike(h + Vec3{0.f, 0.5f * r, -0.8f * r}, h + Vec3{0.f, 0.1f * r, -2.2f * r}, 0.5f * r, c);
        break;
    case Headgear::WizardHat:
        k.cylinder(r * 2.0f, 0.03f, h + Vec3{0.f, 0.1f, 0.f}, c, {}, 12);
        k.cone(r * 1.05f, 0.58f, h + Vec3{0.f, 0.38f, -0.03f}, c, {-10.f, 0.f, 0.f}, 10);
        if (l.trim) k.cylinder(r * 1.07f, 0.05f, h + Vec3{0.f, 0.13f, 0.f}, *l.trim, {}, 10);
        break;
    case Headgear::Mitre:
        // A four-sided cone gives the flat faces; the 45 degree turn changes which way they point.
        k.cone(r * 1.15f, 0.5f, h + Vec3{0.f, 0.33f, 0.f}, c, {0.f, 45.f, 0.f}, 4);
        k.cylinder(r * 1.08f, 0.07f, h + Vec3{0.f, 0.1f, 0.f}, l.trim.value_or(rgb(240, 196, 64)), {}, 10);
        break;
    case Headgear::Cap:
    case Headgear::FeatherCap:
        k.cylinder(r * 1.06f, 0.1f, h + Vec3{0.f, 0.55f * r, 0.f}, c, {}, 10);
        k.box({1.5f * r, 0.03f, 0.6f * r}, h + Vec3{0.f, 0.4f * r, 0.95f * r}, c);
        // Here the plume colour tints the cap's feather, with red as the default, so the feather
        // is there even when no plume is set.
        if (l.head == Headgear::FeatherCap)
            k.spike(h + Vec3{0.9f * r, 0.6f * r, -0.2f * r}, h + Vec3{1.3f * r, 2.6f * r, -1.6f * r}, 0.06f,
                    l.plume.value_or(rgb(200, 40, 40)), 4);
        break;
    case Headgear::OrcHelm:
    case Headgear::HornedHelm:
        k.ball(r * 1.22f, h + Vec3{0.f, 0.3f * r, 0.f}, c, {1.f, 0.8f, 1.f}, 8, 4);
        k.spike(h + Vec3{0.f, 1.1f * r, 0.f}, h + Vec3{0.f, 1.9f * r, 0.f}, 0.2f * r, shade(c, -0.2f), 5);
        if (l.head == Headgear::HornedHelm)
            for (float side : {-1.f, 1.f})
                k.spike(h + Vec3{1.0f * r * side, 0.6f * r, 0.f}, h + Vec3{2.2f * r * side, 2.1f * r, 0.3f * r}, 0.28f * r,
                        rgb(232, 222, 190), 6);
        break;
    case Headgear::BoneCrown:
        for (int i = 0; i < 7; ++i) {
            // Angles from -90 to 90 degrees with a negated cosine run from the left side round the
            // back to the right, leaving the brow open. The spikes alternate between 0.22 and 0.28
            // in height.
            const float a = (-90.f + i * 30.f) * kDeg;
            const Vec3 at = h + Vec3{std::sin(a) * r, 0.7f * r, -std::cos(a) * r * 0.9f};
            k.spike(at, at + Vec3{std::sin(a) * 0.05f, 0.22f + 0.06f * float(i % 2), -std::cos(a) * 0.05f}, 0.035f,
                    rgb(232, 222, 190), 4);
        }
        if (l.plume)
            for (float side : {-1.f, 1.f})
                k.spike(h + Vec3{0.7f * r * side, 0.8f * r, -0.6f * r}, h + Vec3{1.2f * r * side, 3.0f * r, -1.4f * r},
                        0.08f, *l.plume, 4);
        break;
    case Headgear::Topknot:
        k.spike(h + Vec3{0.f, 0.9f * r, -0.4f * r}, h + Vec3{0.f, 2.0f * r, -1.0f * r}, 0.35f * r, c, 5);
        break;
    }
    // The remaining headgear, a bare head included, shows a plume as a crest. The two excluded
    // kinds have already used it in their own way and would otherwise get a second one.
    if (l.plume && l.head != Headgear::FeatherCap && l.head != Headgear::BoneCrown)
        k.box({0.035f, 0.18f, 0.26f}, h + Vec3{0.f, r + 0.2f, -0.02f}, *l.plume);
}

// A pole held in the right hand, its top leaning forward, `below` metres of it
// under the hand and `above` over it; returns its top.
Vec3 pole(ModelKit& k, const Frame& f, float below, float above, float thickness, Color c) {
    // A unit direction, 15 degrees from upright, so `below` and `above` are true lengths. With the
    // hand at 0.86, the lance's 0.7 below it ends at about 0.18, clear of the ground.
    const Vec3 d{0.f, std::cos(15.f * kDeg), std::sin(15.f * kDeg)};
    const Vec3 top = f.rightHand + d * above;
    k.beam(f.rightHand - d * below, top, thickness, c);
    return top;
}

// The weapon is a part of its own, with its pivot at the right hand, so it can turn separately
// from the arm. Short weapons point along +z from the hand, long ones use pole, and crossbows hang
// downwards.
void weapon(ModelKit& k, ModelKit& glow, const HumanoidLook& l, const Frame& f) {
    k.part = glow.part = MeshPart::Weapon;
    const Vec3 hand = f.rightHand;
    const Color blade = l.weaponColor, haft = l.haftColor;
    // Distances along the weapon are measured from the hand; negative ones are behind the grip.
    auto forward = [&](float z) { return hand + Vec3{0.f, 0.f, z}; };
    switch (l.weapon) {
    case Weapon::None: break;
    case Weapon::Sword:
    case Weapon::Greatsword: {
        const bool great = l.weapon == Weapon::Greatsword;
        const float len = great ? 1.15f : 0.78f;
        k.box({0.045f, 0.045f, great ? 0.3f : 0.18f}, forward(0.02f), haft);
        k.box({great ? 0.32f : 0.24f, 0.045f, 0.045f}, forward(great ? 0.17f : 0.12f), l.trim.value_or(rgb(200, 170, 80)));
        // The blade starts inside the guard and is centred half its length further on: a sword's
        // runs from 0.14 to 0.92, a greatsword's from 0.19 to 1.34.
        k.box({great ? 0.1f : 0.07f, 0.02f, len}, forward((great ? 0.19f : 0.14f) + len * 0.5f), blade);
        break;
    }
    case Weapon::Dagger:
        k.box({0.04f, 0.04f, 0.12f}, forward(0.02f), haft);
        k.box({0.06f, 0.02f, 0.3f}, forward(0.23f), blade);
        break;
    case Weapon::Mace:
        k.box({0.05f, 0.05f, 0.55f}, forward(0.2f), haft);
        k.ball(0.1f, forward(0.5f), blade, Vec3::one(), 6, 4);
        for (float a : {0.f, 90.f, 180.f, 270.f}) {
            const Vec3 c = forward(0.5f), out{std::sin(a * kDeg), std::cos(a * kDeg), 0.f};
            // The flanges start at 0.07, inside the ball of radius 0.1, so their bases are hidden.
            k.spike(c + out * 0.07f, c + out * 0.17f, 0.035f, blade, 4);
        }
        break;
    case Weapon::Axe:
    case Weapon::BigAxe: {
        const bool big = l.weapon == Weapon::BigAxe;
        const float len = big ? 1.1f : 0.8f;
        // The haft reaches 0.12 behind the hand whatever its length; the small axe's runs from
        // -0.12 to 0.68, with the head at 0.6.
        k.box({0.05f, 0.05f, len}, forward(len * 0.5f - 0.12f), haft);
        const Vec3 head = forward(len - 0.2f);
        k.box({0.04f, big ? 0.46f : 0.32f, 0.24f}, head + Vec3{0.f, big ? 0.f : 0.08f, 0.f}, blade);
        // A lighter strip along the blade's front face marks the cutting edge.
        k.box({0.045f, big ? 0.5f : 0.34f, 0.04f}, head + Vec3{0.f, big ? 0.f : 0.08f, 0.12f}, shade(blade, 0.35f));
        break;
    }
    case Weapon::Cleaver:
        k.box({0.05f, 0.05f, 0.2f}, forward(0.02f), haft);
        k.box({0.03f, 0.26f, 0.65f}, forward(0.45f) + Vec3{0.f, 0.07f, 0.f}, blade);
        break;
    case Weapon::Club:
        // The spike is given from the far end back to the hand, so the club is thick at the top
        // and tapers to the grip.
        k.spike(forward(0.95f), forward(-0.08f), 0.13f, haft, 6);
        k.ball(0.15f, forward(0.95f), shade(haft, -0.1f), Vec3::one(), 6, 4);
        for (float a : {30.f, 150.f, 270.f}) {
            const Vec3 c = forward(0.8f), out{std::sin(a * kDeg), std::cos(a * kDeg), 0.f};
            k.spike(c + out * 0.1f, c + out * 0.2f, 0.03f, rgb(232, 222, 190), 4);
        }
        break;
    case Weapon::Boulder:
        k.ball(0.34f, hand + Vec3{0.f, 0.1f, 0.22f}, rgb(128, 122, 112), {1.1f, 0.9f, 1.f}, 7, 4);
        break;
    case Weapon::Pitchfork: {
        const Vec3 top = pole(k, f, 0.5f, 1.3f, 0.045f, haft);
        k.box({0.28f, 0.04f, 0.04f}, top, blade);
        for (float x : {-0.12f, 0.f, 0.12f}) k.spike(top + Vec3{x, 0.f, 0.f}, top + Vec3{x, 0.28f, 0.07f}, 0.02f, blade, 4);
        break;
    }
    case Weapon::Halberd: {
        const Vec3 top = pole(k, f, 0.6f, 1.55f, 0.05f, haft);
        // Offsets are taken from the returned top in the figure's own axes, not along the leaning
        // pole.
        k.box({0.035f, 0.32f, 0.3f}, top + Vec3{0.f, -0.22f, 0.13f}, blade);
        k.spike(top, top + Vec3{0.f, 0.3f, 0.08f}, 0.045f, blade, 4);
        k.box({0.03f, 0.1f, 0.16f}, top + Vec3{0.f, -0.2f, -0.1f}, blade);
        break;
    }
    case Weapon::Spear: {
        const Vec3 top = pole(k, f, 0.6f, 1.45f, 0.045f, haft);
        k.spike(top, top + Vec3{0.f, 0.3f, 0.08f}, 0.06f, blade, 4);
        break;
    }
    case Weapon::Lance: {
        const Vec3 top = pole(k, f, 0.7f, 2.6f, 0.07f, haft);
        k.spike(top, top + Vec3{0.f, 0.32f, 0.09f}, 0.06f, blade, 5);
        // The wide end of this cone is up the shaft and its point is near the hand; its slope of
        // 0.30 to 0.08 roughly follows the pole's lean.
        k.spike(hand + Vec3{0.f, 0.35f, 0.09f}, hand + Vec3{0.f, 0.05f, 0.01f}, 0.13f, blade, 8);
        // The pennon takes the shield colour, so it matches whatever shield the look carries.
        k.box({0.02f, 0.28f, 0.36f}, top + Vec3{0.f, -0.35f, -0.1f}, l.shieldColor);
        break;
    }
    case Weapon::Crossbow:
    case Weapon::Arbalest: {
        const bool heavy = l.weapon == Weapon::Arbalest;
        // Aims 10 degrees forward of straight down, a carrying pose; the bow arms and string are
        // set back from `front` along this line.
        const Vec3 d{0.f, -std::cos(10.f * kDeg), std::sin(10.f * kDeg)};
        const Vec3 front = hand + d * (heavy ? 0.75f : 0.6f);
        k.beam(hand - d * 0.15f, front, 0.07f, haft);
        k.box({heavy ? 0.8f : 0.62f, 0.05f, 0.05f}, front - d * 0.05f, heavy ? blade : shade(haft, -0.2f));
        k.box({heavy ? 0.78f : 0.6f, 0.01f, 0.01f}, front - d * 0.2f, rgb(230, 225, 210));
        break;
    }
    case Weapon::Staff: {
        const Vec3 top = hand + Vec3{0.f, 1.15f, 0.f};
        k.beam(hand - Vec3{0.f, 0.55f, 0.f}, top, 0.05f, haft);
        // Turned upside down, the cone opens upwards as a cup: its rim is 0.09 above the shaft and
        // the orb's underside, at 0.03, sinks into it.
        k.cone(0.09f, 0.12f, top + Vec3{0.f, 0.03f, 0.f}, blade, {180.f, 0.f, 0.f}, 6);
        glow.ball(0.11f, top + Vec3{0.f, 0.14f, 0.f}, l.orbColor, Vec3::one(), 8, 5);
        break;
    }
    }
}

// What the left hand holds shares the left arm's part and pivot, so it swings with the arm instead
// of turning separately as the weapon does.
void offhand(ModelKit& k, const HumanoidLook& l, const Frame& f) {
    k.part = MeshPart::LeftArm;
    const Vec3 hand = f.leftHand;
    const Color s = l.shieldColor, t = l.shieldTrim;
    // Hung below the shoulder and forward of the arm; arm length does not move it up or down.
    const Vec3 centre{hand.x - 0.02f, f.shoulder - 0.32f, 0.17f};
    switch (l.offhand) {
    case Offhand::None: break;
    case Offhand::RoundShield:
    case Offhand::Buckler: {
        const float r = l.offhand == Offhand::Buckler ? 0.16f : 0.3f;
        // The quarter turn about x makes the disc face forwards. The trim disc behind it is 0.03
        // wider in radius, so it shows as a rim.
        k.cylinder(r, 0.05f, centre, s, {90.f, 0.f, 0.f}, 10);
        k.cylinder(r + 0.03f, 0.03f, centre - Vec3{0.f, 0.f, 0.03f}, t, {90.f, 0.f, 0.f}, 10);
        k.ball(0.06f, centre + Vec3{0.f, 0.f, 0.03f}, t, Vec3::one(), 6, 4);
        break;
    }
    case Offhand::KiteShield:
        k.box({0.44f, 0.5f, 0.05f}, centre + Vec3{0.f, 0.06f, 0.f}, s);
        // A square on its corner forms the lower point. Its diagonal is 0.31 * 1.414 = 0.44, the
        // width of the board above, so the edges line up.
        k.box({0.31f, 0.31f, 0.05f}, centre + Vec3{0.f, -0.19f, 0.f}, s, {0.f, 0.f, 45.f});
        k.box({0.06f, 0.62f, 0.06f}, centre + Vec3{0.f, -0.02f, 0.01f}, t);
        k.box({0.44f, 0.06f, 0.06f}, centre + Vec3{0.f, 0.12f, 0.01f}, t);
        break;
    case Offhand::TowerShield: {
        const Vec3 c{hand.x + 0.06f, f.shoulder - 0.5f, 0.24f};
        k.box({0.58f, 1.08f, 0.06f}, c, s);
        k.box({0.62f, 0.06f, 0.07f}, c + Vec3{0.f, 0.52f, 0.f}, t);
        k.box({0.62f, 0.06f, 0.07f}, c + Vec3{0.f, -0.52f, 0.f}, t);
        k.box({0.08f, 0.5f, 0.07f}, c + Vec3{0.f, 0.08f, 0.01f}, t);
        k.box({0.3f, 0.08f, 0.07f}, c + Vec3{0.f, 0.18f, 0.01f}, t);
        break;
    }
    case Offhand::Bow:
    case Offhand::Longbow:
    case Offhand::ShortBow: {
        const float half = l.offhand == Offhand::Longbow ? 0.85f : l.offhand == Offhand::ShortBow ? 0.45f : 0.58f;
        // The bow is held level, with its tips fore and aft and 0.14 above the grip. The string
        // runs straight between the tips, so it passes over the hand.
        const Vec3 up = hand + Vec3{0.f, 0.14f, half}, down = hand + Vec3{0.f, 0.14f, -half};
        const Vec3 midUp = hand + Vec3{0.f, 0.02f, half * 0.5f}, midDown = hand + Vec3{0.f, 0.02f, -half * 0.5f};
        k.beam(hand, midUp, 0.045f, l.haftColor);
        k.beam(midUp, up, 0.04f, l.haftColor);
        k.beam(hand, midDown, 0.045f, l.haftColor);
        k.beam(midDown, down, 0.04f, l.haftColor);
        k.beam(up, down, 0.012f, rgb(235, 230, 215));
        break;
    }
    }
}

}  // namespace

void addHumanoid(ModelKit& kit, ModelKit& glow, const HumanoidLook& look, bool seated, Vec3 seat) {
    const Frame f = frameOf(look);
    // The figure is built in scratch kits so that one transform can place it without touching what
    // the caller's kits already hold, such as a mount.
    ModelKit body, lit;
    legs(body, look, f, seated);
    torso(body, look, f);
    arms(body, look, f);
    face(body, lit, look, f);
    headgear(body, look, f);
    weapon(body, lit, look, f);
    offhand(body, look, f);

    const float s = look.scale;
    // A rider is shifted so that the scaled hip lands on the seat: with the hip at 0.88, scale 1.2
    // and a seat at 1.3, the shift is 1.3 - 1.056 = 0.244. A standing figure ignores `seat`.
    const Vec3 offset = seated ? seat - Vec3{0.f, f.hip * s, 0.f} : Vec3{};
    const Mat4 place = Mat4::trs(offset, Quat::identity(), {s, s, s});
    kit.add(body.mesh, place);
    glow.add(lit.mesh, place);
    // Pivots are given in unscaled coordinates and need the same scale and shift as the meshes, or
    // parts would turn about points off their joints. Both kits get them, so glowing eyes and orbs
    // follow the solid geometry.
    auto set = [&](MeshPart p, Vec3 at) {
        kit.pivot(p, offset + at * s);
        glow.pivot(p, offset + at * s);
    };
    set(MeshPart::Body, {0.f, f.hip, 0.f});
    set(MeshPart::Head, {0.f, f.neck, look.headForward * 0.5f});
    set(MeshPart::LeftArm, {-f.armX, f.shoulder, 0.f});
    set(MeshPart::RightArm, {f.armX, f.shoulder, 0.f});
    set(MeshPart::Weapon, f.rightHand);
    // A seated figure has no geometry in the leg parts, so their pivots are left alone, and so is
    // the mount's, which belongs to the caller.
    if (!seated) {
        set(MeshPart::LeftLeg, {-0.11f * look.bulk, f.hip, 0.f});
        set(MeshPart::RightLeg, {0.11f * look.bulk, f.hip, 0.f});
    }
}

}  // namespace cf::models
