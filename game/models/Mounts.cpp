/*
 * Builds the animals and siege machines out of simple solids at hand-placed coordinates. The
 * animals share one leg builder, which also sets the leg pivots and leaves the kit on the Mount
 * part for the body that follows. The siege engine scales its coordinates by one size, puts a
 * throwing arm on the RightArm part where its kind has one, and returns to Mount for the banner.
 * Each animal or machine hands back a point in the same axes, where the caller places the rider or
 * crew.
 */
#include "game/models/Mounts.h"

#include "game/models/Palette.h"

namespace cf::models {

namespace {

// Four legs from the body's underside at `top` down to the ground, front pair
// `front` metres ahead of the middle and hind pair `back` behind it.
void fourLegs(ModelKit& k, float top, float front, float back, float halfWidth, float thickness, Color c, Color hoof) {
    // The front pair takes the plain leg parts and the hind pair the hind ones, so a rider must
    // not put its own legs on those parts.
    const struct {
        MeshPart part;
        float x, z;
    } legs[] = {{MeshPart::LeftLeg, -halfWidth, front}, {MeshPart::RightLeg, halfWidth, front},
                {MeshPart::LeftHindLeg, -halfWidth, -back}, {MeshPart::RightHindLeg, halfWidth, -back}};
    for (const auto& l : legs) {
        k.part = l.part;
        // The leg runs from 0.08 up to `top`, centred halfway: for a horse, 0.9 tall at height
        // 0.53, reaching 0.98. The hoof fills 0 to 0.1 and overlaps it, so no gap shows.
        k.box({thickness, top - 0.08f, thickness}, {l.x, 0.08f + (top - 0.08f) * 0.5f, l.z}, c);
        k.box({thickness * 1.15f, 0.1f, thickness * 1.25f}, {l.x, 0.05f, l.z + 0.01f}, hoof);
    }
    // Pivots lie at the top of the legs on the centre line; for a swing about the x axis the
    // sideways offset makes no difference.
    k.pivot(MeshPart::LeftLeg, {0.f, top, front});
    k.pivot(MeshPart::RightLeg, {0.f, top, front});
    k.pivot(MeshPart::LeftHindLeg, {0.f, top, -back});
    k.pivot(MeshPart::RightHindLeg, {0.f, top, -back});
    // The wolf and the boar add their bodies without choosing a part, so without this the body
    // would swing with the right hind leg.
    k.part = MeshPart::Mount;
}

}  // namespace

Vec3 addHorse(ModelKit& k, const HorseLook& l) {
    fourLegs(k, 0.98f, 0.55f, 0.55f, 0.16f, 0.13f, l.coat, rgb(40, 32, 26));
    k.part = MeshPart::Mount;
    k.box({0.5f, 0.55f, 1.45f}, {0.f, 1.16f, 0.f}, l.coat);
    k.ball(0.3f, {0.f, 1.2f, 0.62f}, l.coat, {0.95f, 1.f, 1.f}, 6, 3);
    k.ball(0.3f, {0.f, 1.2f, -0.6f}, l.coat, {0.95f, 1.f, 1.f}, 6, 3);
    k.beam({0.f, 1.25f, 0.62f}, {0.f, 1.78f, 0.98f}, 0.3f, l.coat);
    k.box({0.24f, 0.26f, 0.56f}, {0.f, 1.8f, 1.18f}, l.coat, {35.f, 0.f, 0.f});
    k.box({0.08f, 0.5f, 0.1f}, {0.f, 1.7f, 0.78f}, l.mane, {-35.f, 0.f, 0.f});
    for (float side : {-1.f, 1.f}) k.spike({0.07f * side, 1.95f, 1.0f}, {0.09f * side, 2.1f, 0.97f}, 0.035f, l.coat, 4);
    k.beam({0.f, 1.3f, -0.72f}, {0.f, 0.75f, -0.98f}, 0.1f, l.mane);
    // Trim is drawn only over barding. Each layer is a little wider than the one below, 0.5 for
    // the body, 0.56 for the cloth and 0.58 for the trim, so their sides do not coincide.
    if (l.barding) {
        k.box({0.56f, 0.42f, 1.25f}, {0.f, 1.02f, 0.f}, *l.barding);
        if (l.bardingTrim) k.box({0.58f, 0.06f, 1.27f}, {0.f, 0.82f, 0.f}, *l.bardingTrim);
    }
    if (l.armoured) {
        k.box({0.27f, 0.2f, 0.42f}, {0.f, 1.88f, 1.2f}, palette::kSteel, {35.f, 0.f, 0.f});
        k.beam({0.f, 1.32f, 0.66f}, {0.f, 1.8f, 0.98f}, 0.33f, palette::kDarkSteel);
    }
    k.box({0.46f, 0.1f, 0.5f}, {0.f, 1.46f, -0.05f}, palette::kDarkWood);
    // Just under the saddle's top at 1.51, so the hips sink slightly into it. A change to the
    // saddle's height has to be carried into this value by hand.
    return {0.f, 1.5f, -0.08f};
}

Vec3 addWolf(ModelKit& k, Color fur) {
    fourLegs(k, 0.62f, 0.42f, 0.4f, 0.13f, 0.1f, fur, shade(fur, -0.4f));
    k.box({0.42f, 0.44f, 1.1f}, {0.f, 0.82f, 0.f}, fur);
    k.ball(0.26f, {0.f, 0.88f, 0.45f}, shade(fur, 0.12f), {1.f, 1.05f, 1.f}, 7, 4);
    k.box({0.3f, 0.28f, 0.34f}, {0.f, 1.0f, 0.72f}, fur);
    k.box({0.16f, 0.14f, 0.26f}, {0.f, 0.93f, 0.98f}, shade(fur, 0.1f));
    k.box({0.06f, 0.05f, 0.05f}, {0.f, 0.96f, 1.12f}, rgb(25, 25, 25));
    for (float side : {-1.f, 1.f}) k.spike({0.09f * side, 1.12f, 0.66f}, {0.11f * side, 1.3f, 0.62f}, 0.05f, fur, 4);
    k.beam({0.f, 0.9f, -0.55f}, {0.f, 1.15f, -0.95f}, 0.13f, shade(fur, 0.15f));
    k.box({0.36f, 0.07f, 0.4f}, {0.f, 1.06f, -0.05f}, palette::kDarkRed);
    return {0.f, 1.1f, -0.08f};
}

Vec3 addBoar(ModelKit& k, Color hide) {
    fourLegs(k, 0.45f, 0.38f, 0.38f, 0.16f, 0.13f, hide, rgb(30, 22, 18));
    k.box({0.56f, 0.56f, 1.15f}, {0.f, 0.74f, 0.f}, hide);
    k.box({0.12f, 0.14f, 0.95f}, {0.f, 1.06f, 0.f}, shade(hide, -0.35f));
    k.box({0.42f, 0.4f, 0.42f}, {0.f, 0.7f, 0.7f}, hide, {15.f, 0.f, 0.f});
    k.cylinder(0.1f, 0.16f, {0.f, 0.62f, 0.96f}, rgb(190, 130, 120), {90.f, 0.f, 0.f}, 8);
    for (float side : {-1.f, 1.f}) {
        k.spike({0.14f * side, 0.58f, 0.9f}, {0.2f * side, 0.82f, 1.05f}, 0.04f, palette::kBone, 5);
        k.spike({0.14f * side, 0.9f, 0.62f}, {0.2f * side, 1.05f, 0.55f}, 0.05f, hide, 4);
    }
    k.box({0.44f, 0.08f, 0.45f}, {0.f, 1.05f, -0.1f}, palette::kLeather);
    return {0.f, 1.1f, -0.12f};
}

Vec3 addSiegeEngine(ModelKit& k, const SiegeLook& l) {
    const float s = l.size;
    k.part = MeshPart::Mount;
    // A wheeled base: two side beams, three cross beams.
    for (float side : {-1.f, 1.f}) {
        k.box({0.13f * s, 0.16f * s, 2.0f * s}, {0.55f * s * side, 0.55f * s, 0.f}, l.wood);
        for (float z : {-0.7f, 0.7f}) {
            // The quarter turn about z lays the wheel's axis along x. Radius 0.34 at height 0.35
            // leaves the rim 0.01 above the ground at size 1.
            k.cylinder(0.34f * s, 0.1f * s, {0.68f * s * side, 0.35f * s, z * s}, l.darkWood, {0.f, 0.f, 90.f}, 10);
            k.cylinder(0.08f * s, 0.13f * s, {0.7f * s * side, 0.35f * s, z * s}, l.metal, {0.f, 0.f, 90.f}, 6);
        }
    }
    for (float z : {-0.85f, 0.f, 0.85f}) k.box({1.2f * s, 0.12f * s, 0.12f * s}, {0.f, 0.55f * s, z * s}, l.wood);
    if (l.spiked)
        for (float side : {-1.f, 1.f})
            for (float z : {1.0f, -1.0f})
                k.spike(Vec3{0.55f * side, 0.6f, z} * s, Vec3{0.7f * side, 0.7f, z * 1.35f} * s, 0.05f * s, l.metal, 4);

    // Each kind sets this. It becomes the RightArm pivot at the end, so a throwing arm has to
    // start at it or cross it to turn about its own bar.
    Vec3 axle;
    switch (l.kind) {
    case SiegeKind::Catapult: {
        axle = Vec3{0.f, 0.78f, -0.15f} * s;
        for (float side : {-1.f, 1.f}) {
            k.beam(Vec3{0.5f * side, 0.6f, -0.7f} * s, Vec3{0.22f * side, 1.35f, 0.2f} * s, 0.11f * s, l.wood);
            k.beam(Vec3{0.5f * side, 0.6f, 0.7f} * s, Vec3{0.22f * side, 1.35f, 0.2f} * s, 0.11f * s, l.wood);
        }
        k.box(Vec3{0.6f, 0.12f, 0.14f} * s, Vec3{0.f, 1.38f, 0.2f} * s, l.darkWood);
        k.cylinder(0.06f * s, 1.0f * s, axle, l.metal, {0.f, 0.f, 90.f}, 6);
        // From here on the pieces, load included, belong to the throwing arm; the frame and axle
        // bar above stay on the Mount part.
        k.part = MeshPart::RightArm;
        const Vec3 end = axle + Vec3{0.f, 0.25f, -1.15f} * s;
        k.beam(axle, end, 0.13f * s, l.darkWood);
        k.box(Vec3{0.4f, 0.14f, 0.4f} * s, end + Vec3{0.f, 0.06f, 0.f} * s, l.spiked ? l.darkWood : l.metal);
        if (l.spiked)
            for (float x : {-0.08f, 0.09f}) k.ball(0.11f * s, end + Vec3{x, 0.2f, 0.02f} * s, palette::kBone, Vec3::one(), 6, 4);
        else
            k.ball(0.16f * s, end + Vec3{0.f, 0.2f, 0.f} * s, rgb(140, 134, 124), Vec3::one(), 6, 4);
        break;
    }
    case SiegeKind::Trebuchet: {
        axle = Vec3{0.f, 2.3f, -0.1f} * s;
        for (float side : {-1.f, 1.f}) {
            k.beam(Vec3{0.5f * side, 0.6f, -0.85f} * s, Vec3{0.3f * side, 2.35f, -0.1f} * s, 0.12f * s, l.wood);
            k.beam(Vec3{0.5f * side, 0.6f, 0.75f} * s, Vec3{0.3f * side, 2.35f, -0.1f} * s, 0.12f * s, l.wood);
            k.box(Vec3{0.1f, 0.1f, 1.2f} * s, Vec3{0.42f * side, 1.3f, -0.05f} * s, l.darkWood);
        }
        k.cylinder(0.07f * s, 0.8f * s, axle, l.metal, {0.f, 0.f, 90.f}, 6);
        k.part = MeshPart::RightArm;
        // At size 1 the long end hangs behind the axle at height 1.05, that is 2.3 less 1.25,
        // while the short end carries the weight in front. The two offsets lie nearly in line, so
        // the single beam passes close to the axle.
        const Vec3 longEnd = axle + Vec3{0.f, -1.25f, -1.75f} * s, shortEnd = axle + Vec3{0.f, 0.35f, 0.5f} * s;
        k.beam(shortEnd, longEnd, 0.14f * s, l.darkWood);
        k.box(Vec3{0.5f, 0.5f, 0.5f} * s, shortEnd + Vec3{0.f, -0.2f, 0.1f} * s, l.metal);
        if (l.trim) k.box(Vec3{0.52f, 0.08f, 0.52f} * s, shortEnd + Vec3{0.f, 0.f, 0.1f} * s, *l.trim);
        k.beam(longEnd, longEnd + Vec3{0.f, 0.55f, -0.1f} * s, 0.03f * s, rgb(200, 190, 160));
        k.ball(0.17f * s, longEnd + Vec3{0.f, 0.6f, -0.1f} * s, rgb(140, 134, 124), Vec3::one(), 6, 4);
        break;
    }
    case SiegeKind::Ballista: {
        axle = Vec3{0.f, 0.95f, 0.f} * s;
        k.beam(Vec3{0.f, 0.62f, 0.f} * s, Vec3{0.f, 0.92f, 0.f} * s, 0.18f * s, l.darkWood);
        k.box(Vec3{0.22f, 0.14f, 1.7f} * s, Vec3{0.f, 0.98f, 0.f} * s, l.wood);
        const Vec3 bowCentre = Vec3{0.f, 1.02f, 0.65f} * s;
        for (float side : {-1.f, 1.f}) {
            // The tips lie 0.35 behind the bow's centre and each half of the string runs further
            // back, to z -0.25, so the bow is shown drawn.
            const Vec3 tip = bowCentre + Vec3{0.95f * side, 0.02f, -0.35f} * s;
            k.beam(bowCentre, tip, 0.09f * s, l.darkWood);
            k.beam(tip, Vec3{0.f, 1.06f, -0.25f} * s, 0.015f * s, rgb(230, 225, 210));
        }
        k.box(Vec3{0.06f, 0.06f, 1.4f} * s, Vec3{0.f, 1.09f, 0.15f} * s, l.darkWood);
        k.spike(Vec3{0.f, 1.09f, 0.85f} * s, Vec3{0.f, 1.09f, 1.05f} * s, 0.06f * s, l.metal, 4);
        break;
    }
    }
    // The catapult and trebuchet leave the kit on RightArm; without this the banner would swing
    // with the arm.
    k.part = MeshPart::Mount;
    // A banner on a pole at the back corner.
    const Vec3 poleFoot = Vec3{0.62f, 0.6f, -0.9f} * s;
    k.beam(poleFoot, poleFoot + Vec3{0.f, 1.5f, 0.f} * s, 0.05f * s, l.darkWood);
    k.box(Vec3{0.03f, 0.45f, 0.42f} * s, poleFoot + Vec3{0.f, 1.25f, -0.22f} * s, l.banner);
    if (l.trim) k.box(Vec3{0.035f, 0.06f, 0.44f} * s, poleFoot + Vec3{0.f, 1.0f, -0.22f} * s, *l.trim);
    k.pivot(MeshPart::RightArm, axle);
    // On the ground beside the left wheels, whose hubs reach x -0.765. The spot scales with the
    // engine: at size 1.2 it is x -1.14, z -0.66.
    return Vec3{-0.95f, 0.f, -0.55f} * s;
}

}  // namespace cf::models
