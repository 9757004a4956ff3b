/*
 * Turns a clip name into finished samples: findRecipe looks the name up in kRecipes, and
 * synthesise seeds a noise source, lets the recipe's function write into a zeroed buffer, then
 * fades and normalises. Because the result is scaled to the recipe's peak, the gains inside a
 * generator set only the balance between its layers. Oscillators and filters keep state and
 * advance one sample per run call, so each needs one call per frame for its pitch or cut-off to
 * hold. A clip's layers share one noise source, so adding or dropping a draw changes the noise
 * that follows.
 */
#include "tools/soundgen/Sounds.h"

#include <array>
#include <cassert>

namespace cf::soundgen {

namespace {

double timeOf(std::size_t i) { return double(i) / kRate; }

// A struck metal or wood body: sines at `hz` with their own levels and decays.
struct Partial {
    double hz, level, tau;
};
// Sums the body at time t and moves each oscillator on by one sample, so call it exactly once per
// frame with the same `osc` array.
template <std::size_t N>
double partials(const std::array<Partial, N>& ps, double t, std::array<Sine, N>& osc) {
    double v = 0.0;
    for (std::size_t k = 0; k < N; ++k) v += ps[k].level * decay(t, ps[k].tau) * osc[k].run(ps[k].hz);
    return v;
}

void pop(Buffer& out, Noise& noise) {
    Sine s;
    HighPass hp;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        // The pitch drops from 1450 Hz at the start to about 755 Hz after 30 ms, settling towards
        // 350 Hz.
        const double hz = 350.0 + 1100.0 * decay(t, 0.03);
        double v = attackDecay(t, 0.002, 0.04) * s.run(hz);
        v += 0.3 * decay(t, 0.003) * hp.run(noise.next(), 3000.0);
        out[i] = float(v);
    }
}

void swordHit(Buffer& out, Noise& noise) {
    // The frequencies are not whole multiples of the lowest (2380 / 1510 is about 1.58), which
    // sounds like metal rather than a pitched note. Higher partials also die sooner.
    const std::array<Partial, 5> ring{{{1510, 1.0, 0.18}, {2380, 0.7, 0.12}, {3290, 0.5, 0.09}, {4630, 0.35, 0.06},
                                       {6020, 0.2, 0.04}}};
    std::array<Sine, 5> osc;
    Sine thump;
    HighPass hp;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        double v = 0.5 * partials(ring, t, osc);
        v += 0.8 * decay(t, 0.015) * hp.run(noise.next(), 2000.0);
        v += 0.4 * decay(t, 0.03) * thump.run(200.0);
        out[i] = float(v);
    }
}

void orcAxe(Buffer& out, Noise& noise) {
    const std::array<Partial, 3> ring{{{820, 1.0, 0.12}, {1730, 0.6, 0.08}, {2710, 0.4, 0.05}}};
    std::array<Sine, 3> osc;
    Sine thud;
    LowPass lp;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        double v = decay(t, 0.06) * lp.run(noise.next(), 1800.0) * 2.0;
        // The thud slides from 140 Hz down towards 70 Hz.
        v += 0.8 * decay(t, 0.08) * thud.run(70.0 + 70.0 * decay(t, 0.05));
        v += 0.3 * partials(ring, t, osc);
        out[i] = float(v);
    }
}

void clubHit(Buffer& out, Noise& noise) {
    Sine thud;
    LowPass lp;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        double v = decay(t, 0.07) * thud.run(50.0 + 70.0 * decay(t, 0.04));
        v += 1.5 * decay(t, 0.03) * lp.run(noise.next(), 700.0);
        out[i] = float(v);
    }
}

void staffHit(Buffer& out, Noise& noise) {
    const std::array<Partial, 3> wood{{{520, 1.0, 0.05}, {1240, 0.6, 0.03}, {2170, 0.3, 0.02}}};
    std::array<Sine, 3> osc;
    LowPass lp;
    HighPass hp;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        double v = partials(wood, t, osc);
        // Low-pass then high-pass leaves a band of roughly 800 to 3000 Hz.
        v += 0.8 * decay(t, 0.01) * hp.run(lp.run(noise.next(), 3000.0), 800.0);
        out[i] = float(v);
    }
}

void bowShot(Buffer& out, Noise& noise) {
    std::array<Sine, 3> string;
    LowPass lp;
    HighPass hp;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        const double hz = 200.0 + 30.0 * decay(t, 0.02);
        double v = decay(t, 0.12) * string[0].run(hz) + 0.5 * decay(t, 0.08) * string[1].run(2 * hz) +
                   0.25 * decay(t, 0.05) * string[2].run(3 * hz);
        // The arrow's whoosh: band-limited noise that swells and fades as it leaves.
        const double w = (t > 0.02 && t < 0.47) ? std::sin(kPi * (t - 0.02) / 0.45) : 0.0;
        // Squaring w flattens both ends of the swell. The cut-off falls from 2000 Hz to 800 Hz
        // over the clip's 0.5 s; it would reach zero at about 0.83 s, so a longer clip needs
        // another slope.
        v += 0.9 * w * w * hp.run(lp.run(noise.next(), 2000.0 - 1200.0 * t / 0.5), 500.0);
        out[i] = float(v);
    }
}

void catapultThrow(Buffer& out, Noise& noise) {
    Sine thunk, creakRate;
    LowPass creakLp, whooshLp;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        double v = 0.0;
        // The winch creaks: noise gated by a fast pulse, for the first third.
        if (t < 0.35) {
            // Only the positive half of each cycle passes, and cubing narrows it to a short pulse:
            // a sine value of 0.5 gives 0.125. The pulses quicken from 32 Hz to about 35.5 Hz.
            const double gate = std::max(0.0, double(creakRate.run(32.0 + 10.0 * t)));
            v += 1.2 * gate * gate * gate * creakLp.run(noise.next(), 900.0) * (1.0 - t / 0.35);
        } else {
            // The output is dropped, but the draw keeps every frame at two noise values, whichever
            // branch runs.
            creakLp.run(noise.next(), 900.0);
        }
        // The decay is zero for negative time, so the arm stays silent until 0.35 s, then drops
        // from 90 Hz towards 45 Hz.
        v += 0.9 * decay(t - 0.35, 0.1) * thunk.run(45.0 + 45.0 * decay(t - 0.35, 0.05));
        // The half sine spans 0.4 s to 1.0 s, the end of the recipe. In a longer clip it would go
        // negative and the whoosh would swell again.
        const double w = (t > 0.4) ? std::sin(kPi * (t - 0.4) / 0.6) : 0.0;
        v += 1.5 * w * whooshLp.run(noise.next(), 600.0 - 300.0 * t);
        out[i] = float(v);
    }
}

// `bright` is how far the filter opens at the start: with 2500 the cut-off falls from 2700 Hz
// towards 200 Hz. This assigns to `out` rather than adding, so it has to come before any layer
// mixed on top.
void fireLike(Buffer& out, Noise& noise, double bright, double rumbleHz) {
    LowPass body;
    HighPass crackle;
    Sine rumble;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        const double env = attackDecay(t, 0.02, 0.35);
        double v = 2.0 * env * body.run(noise.next(), 200.0 + bright * decay(t, 0.15));
        v += 0.5 * decay(t, 0.4) * rumble.run(rumbleHz);
        const float n = noise.next();
        // About one sample in 200 passes the thresholds, some 220 clicks a second of either sign.
        // The other frames feed zeros to the filter.
        v += env * crackle.run(n > 0.995f ? 1.f : (n < -0.995f ? -1.f : 0.f), 2000.0);
        out[i] = float(v);
    }
}

void fireball(Buffer& out, Noise& noise) { fireLike(out, noise, 2500.0, 60.0); }

void darkFireball(Buffer& out, Noise& noise) {
    fireLike(out, noise, 1200.0, 45.0);
    // A low tritone under the flame marks it as dark magic.
    Sine a, b;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        out[i] += float(0.35 * attackDecay(t, 0.08, 0.4) * (a.run(98.0) + b.run(138.6)));
    }
}

void holyLight(Buffer& out, Noise& noise) {
    const std::array<double, 4> notes{84, 88, 91, 96};
    std::array<Sine, 8> osc;
    Sine tremolo;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        // The tremolo moves the level between 0.85 and 1.0 six times a second.
        const double env = attackDecay(t, 0.15, 0.45) * (1.0 - 0.15 * (1.0 + tremolo.run(6.0)) * 0.5);
        double v = 0.0;
        for (std::size_t k = 0; k < notes.size(); ++k) {
            const double hz = noteHz(notes[k]);
            // Note k owns oscillators 2k and 2k + 1. Their 3 Hz gap makes the pair beat three
            // times a second.
            v += osc[2 * k].run(hz) + 0.6 * osc[2 * k + 1].run(hz + 3.0);  // a detuned twin shimmers
        }
        out[i] = float(env * v + 0.02 * env * noise.next());
    }
    fadeEdges(out, 0.0, 0.15);
}

void darkSpell(Buffer& out, Noise& noise) {
    std::array<Sine, 12> osc;
    LowPass lp, whisper;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        // Runs from 0 to 1 over the recipe's 1.1 s, so the voices fall from 110 to 80 Hz and from
        // 116 to 84 Hz.
        const double fall = t / 1.1;
        const double a = 110.0 - 30.0 * fall, b = 116.0 - 32.0 * fall;
        double v = 0.0;
        // Harmonics 1 to 6 of the first voice use oscillators 0 to 5, those of the second 6 to 11.
        // Dividing by k weakens the higher ones.
        for (int k = 1; k <= 6; ++k) v += (osc[k - 1].run(a * k) + osc[k + 5].run(b * k)) / k;
        v = lp.run(float(v), 900.0);
        v += 1.5 * whisper.run(noise.next(), 400.0);
        out[i] = float(attackDecay(t, 0.1, 0.45) * v);
    }
    fadeEdges(out, 0.0, 0.1);
}

void heal(Buffer& out, Noise& noise) {
    const std::array<double, 4> notes{72, 76, 79, 84};
    std::array<Sine, 8> osc;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        double v = 0.0;
        for (std::size_t k = 0; k < notes.size(); ++k) {
            // The notes enter at 0, 0.12, 0.24 and 0.36 s. Their oscillators already run before
            // that, so a note can enter at any phase, and the 10 ms attack ramps it up from zero.
            const double start = 0.12 * double(k), hz = noteHz(notes[k]);
            const double env = attackDecay(t - start, 0.01, 0.35);
            v += env * (osc[2 * k].run(hz) + 0.25 * osc[2 * k + 1].run(2.0 * hz));
        }
        out[i] = float(v + 0.01 * noise.next() * decay(t, 0.5));
    }
    fadeEdges(out, 0.0, 0.1);
}

void dirtExplosion(Buffer& out, Noise& noise) {
    Sine boom;
    LowPass body, debris;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        double v = decay(t, 0.25) * boom.run(30.0 + 60.0 * decay(t, 0.1));
        v += 2.0 * decay(t, 0.35) * body.run(noise.next(), 150.0 + 2000.0 * decay(t, 0.08));
        // Falling clods: sparse soft knocks after the blast.
        const float n = noise.next();
        // About one sample in a thousand becomes a knock, some 44 a second. The 500 Hz filter
        // spreads each single-sample click into a soft thump of about 0.07, which the gain of 3
        // below lifts to about 0.2.
        const float knock = (t > 0.1 && n > 0.998f) ? 1.f : 0.f;
        v += 3.0 * decay(t - 0.1, 0.4) * debris.run(knock, 500.0);
        out[i] = float(v);
    }
    fadeEdges(out, 0.0, 0.1);
}

void purchase(Buffer& out, Noise& noise) {
    const std::array<double, 2> notes{88, 95};
    // The three arrays are read in parallel by partial. The ratios are inharmonic, like a small
    // bell, and the second note starts 90 ms after the first.
    const std::array<double, 3> ratio{1.0, 2.76, 5.4}, level{1.0, 0.4, 0.15}, tau{0.25, 0.1, 0.05};
    std::array<Sine, 6> osc;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        double v = 0.0;
        for (std::size_t k = 0; k < notes.size(); ++k)
            for (std::size_t p = 0; p < ratio.size(); ++p)
                v += level[p] * attackDecay(t - 0.09 * double(k), 0.002, tau[p]) *
                     osc[3 * k + p].run(noteHz(notes[k]) * ratio[p]);
        out[i] = float(v + 0.005 * noise.next() * decay(t, 0.05));
    }
    fadeEdges(out, 0.0, 0.05);
}

// The battle loop: 12 bars of 4/4 at 120 beats a minute in D dorian. A drone on
// D and A, a lute melody, a plucked bass and a frame drum. Everything mixes into
// the buffer circularly, so tails past the end sound at the start and the loop
// point is seamless; the drone's frequencies make whole cycles over the loop.
constexpr double kBeat = 0.5;
// The loop lasts 12 * 4 * 0.5 = 24 s. The melody's length and the list of roots must change with
// this: a larger count would leave the added bars with root 0.
constexpr int kBars = 12;

void battleMusic(Buffer& out, Noise& noise) {
    const double loop = double(out.size()) / kRate;
    // Rounds a frequency to a whole number of cycles per loop: 73.416 Hz over 24 s is 1761.99
    // cycles, so it becomes 1762 / 24 = 73.417 Hz. Doubling the result keeps it whole.
    auto whole = [&](double hz) { return std::round(hz * loop) / loop; };

    // Drone, breathing slowly (two swells a loop).
    Sine d1, d2, a1, a2, swell;
    const double dHz = whole(noteHz(38)), aHz = whole(noteHz(45));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double s = 0.8 + 0.2 * swell.run(2.0 / loop);
        out[i] += float(0.10 * s * (d1.run(dHz) + 0.3 * d2.run(2 * dHz) + 0.7 * a1.run(aHz) + 0.2 * a2.run(2 * aHz)));
    }

    struct Note {
        int midi;
        double beats;
    };
    static const Note melody[] = {
        {62, 1}, {65, 1}, {69, 1}, {67, .5}, {65, .5},  {64, 1}, {62, 1},  {60, 1},  {64, 1},
        {65, 1}, {67, .5}, {69, .5}, {72, 1}, {69, 1},  {67, 1}, {64, 1},  {62, 2},
        {69, 1}, {72, 1}, {74, 1}, {72, .5}, {69, .5},  {67, 1}, {69, 1},  {65, 2},
        {64, 1}, {65, .5}, {67, .5}, {69, 1}, {67, 1},  {65, 1}, {64, 1},  {62, 2},
        {62, .5}, {64, .5}, {65, 1}, {67, .5}, {65, .5}, {64, 1}, {62, 1}, {69, 1}, {65, 1}, {64, 1},
        {60, 1}, {64, 1}, {67, 1}, {64, 1},  {62, 2},  {57, 1}, {62, 1},
    };
    double beat = 0.0;
    for (const Note& n : melody) {
        // Each string rings for 1.4 s whatever the note's length, so notes overlap. The last
        // starts at 23.5 s and its final 0.9 s wraps to the start.
        pluck(out, frames(beat * kBeat), 1.4, noteHz(n.midi), 0.55, 0.995, noise, true);
        beat += n.beats;
    }
    // Exact comparison works because whole and half beats have exact binary values; the sum must
    // be 48.
    assert(beat == 4.0 * kBars);

    static const int roots[kBars] = {50, 48, 53, 50, 57, 53, 48, 50, 50, 50, 48, 50};
    for (int bar = 0; bar < kBars; ++bar) {
        pluck(out, frames(bar * 4 * kBeat), 1.9, noteHz(roots[bar]), 0.5, 0.997, noise, true);
        // The fifth, seven semitones above the root, answers on the third beat.
        pluck(out, frames((bar * 4 + 2) * kBeat), 1.9, noteHz(roots[bar] + 7), 0.35, 0.997, noise, true);
    }

    // Frame drum: strong on one, lighter on the others, a skip before four; a jingle on two and four.
    struct Hit {
        double beat, level;
        bool jingle;
    };
    static const Hit pattern[] = {{0, 1.0, false}, {1, 0.4, true}, {2, 0.7, false}, {2.5, 0.35, false}, {3, 0.4, true}};
    for (int bar = 0; bar < kBars; ++bar) {
        for (const Hit& h : pattern) {
            // Beats count from zero: in bar 1, beat 2.5 starts at (4 + 2.5) * 0.5 = 3.25 s. The
            // oscillator and filters below are new for each hit, so no state carries over from the
            // one before.
            const std::size_t start = frames((bar * 4 + h.beat) * kBeat);
            Sine skin;
            LowPass thud;
            HighPass jingle;
            for (std::size_t i = 0; i < frames(0.4); ++i) {
                const double t = timeOf(i);
                double v = h.level * (0.5 * decay(t, 0.12) * skin.run(55.0 + 35.0 * decay(t, 0.03)) +
                                      0.8 * decay(t, 0.05) * thud.run(noise.next(), 400.0));
                // Jingle hits draw a second noise value per frame, so switching a jingle on or off
                // alters the noise of later hits too.
                if (h.jingle) v += 0.12 * decay(t, 0.04) * jingle.run(noise.next(), 5000.0);
                out[(start + i) % out.size()] += float(v);
            }
        }
    }
}

// A cry that falls away: a voice of a few harmonics sliding down, roughened by
// noise, then the body hitting the ground.
void deathCry(Buffer& out, Noise& noise, double fromHz, double toHz, double rough, double thudAt) {
    std::array<Sine, 4> voice;
    Sine thud;
    LowPass breath, ground;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        // The human cry starts at 260 Hz and has fallen to about 190 Hz after 0.18 s.
        const double hz = toHz + (fromHz - toHz) * decay(t, 0.18);
        // Once the body lands, the voice is choked with a 30 ms decay. The 1.0 branch is needed
        // because decay gives zero before its start.
        const double env = attackDecay(t, 0.02, 0.16) * (t < thudAt ? 1.0 : decay(t - thudAt, 0.03));
        // Noise slowed by a 60 Hz filter wobbles the level around 1, and `rough` sets the depth.
        const double grit = 1.0 + rough * breath.run(noise.next(), 60.0) * 4.0;
        double v = 0.0;
        for (std::size_t k = 0; k < voice.size(); ++k) v += voice[k].run(hz * double(k + 1)) / double(k + 1);
        v *= env * grit;
        v += 0.9 * decay(t - thudAt, 0.06) * (thud.run(60.0) + ground.run(noise.next(), 500.0) * 1.5) * (t >= thudAt);
        out[i] = float(v);
    }
}

void humanDeath(Buffer& out, Noise& noise) { deathCry(out, noise, 260.0, 150.0, 0.3, 0.38); }
void orcDeath(Buffer& out, Noise& noise) { deathCry(out, noise, 140.0, 70.0, 0.9, 0.45); }

// Timber giving way: a burst of cracks, then the frame crashing down.
void machineBreak(Buffer& out, Noise& noise) {
    Sine thud;
    LowPass crackLp, crashLp;
    HighPass crackHp;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        double v = 0.0;
        for (double at : {0.0, 0.07, 0.16, 0.22})
            v += 1.2 * decay(t - at, 0.012) * (t >= at);
        // The four crack envelopes are summed first and then multiply a single noise band, so the
        // cracks differ in timing but share one timbre.
        v *= crackHp.run(crackLp.run(noise.next(), 4000.0), 600.0);
        v += 1.0 * decay(t - 0.3, 0.15) * (t >= 0.3) * (thud.run(40.0 + 30.0 * decay(t - 0.3, 0.05)) +
                                                          crashLp.run(noise.next(), 900.0) * 1.8);
        out[i] = float(v);
    }
}

constexpr double kMusicSeconds = kBars * 4 * kBeat;

// Several generators have times written for the length given here, such as catapultThrow and
// darkSpell, so change both together. The name also seeds the noise, so renaming a clip changes
// its samples.
const Recipe kRecipes[] = {
    {"pop", 0.16, 0.8, pop},
    {"sword_hit", 0.45, 0.8, swordHit},
    {"orc_axe", 0.5, 0.8, orcAxe},
    {"club_hit", 0.35, 0.8, clubHit},
    {"staff_hit", 0.3, 0.75, staffHit},
    {"bow_shot", 0.5, 0.7, bowShot},
    {"catapult_throw", 1.0, 0.8, catapultThrow},
    {"fireball", 1.0, 0.8, fireball},
    {"dark_fireball", 1.1, 0.8, darkFireball},
    {"holy_light", 1.3, 0.7, holyLight},
    {"dark_spell", 1.1, 0.75, darkSpell},
    {"heal", 1.0, 0.7, heal},
    {"dirt_explosion", 1.4, 0.85, dirtExplosion},
    {"purchase", 0.6, 0.7, purchase},
    {"human_death", 0.7, 0.7, humanDeath},
    {"orc_death", 0.8, 0.75, orcDeath},
    {"machine_break", 1.0, 0.8, machineBreak},
    {"battle_music", kMusicSeconds, 0.7, battleMusic, true},
};

std::uint64_t seedOf(std::string_view name) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    // The cast keeps bytes above 127 from being sign-extended, so the seed does not depend on
    // whether char is signed.
    for (char c : name) h = (h ^ std::uint8_t(c)) * 1099511628211ull;
    return h;
}

}  // namespace

// Matches the whole name exactly, case included. The pointer refers to the static table, so the
// caller must not free it.
const Recipe* findRecipe(std::string_view name) {
    for (const Recipe& r : kRecipes)
        if (r.name == name) return &r;
    return nullptr;
}

Buffer synthesise(const Recipe& recipe) {
    Buffer b(frames(recipe.seconds), 0.f);
    Noise noise(seedOf(recipe.name));
    recipe.fill(b, noise);
    // Fading comes before normalising so that the peak is measured on what remains after the fade.
    // A loop is left alone because a fade would make a dip at its joint.
    if (!recipe.loop) fadeEdges(b, 0.0005, 0.015);
    normalise(b, recipe.peak);
    return b;
}

}  // namespace cf::soundgen
