// Stage "sounds": every effect of the sound table and the menu music, synthesised.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/common/output.h"
#include "tools/assetgen/sounds_synth.h"

using namespace assetgen;

namespace {

// One row of the table. The name's ending later picks the encoder, and play draws its notes into a
// Synth that starts silent, with times counted in seconds from the start of the effect.
struct Effect {
    std::string file;
    // Length of the buffer, fixed before play runs. Effects don't loop, so a note that runs past
    // this length is cut there; a longer note needs a larger value here.
    double seconds;
    std::function<void(Synth&)> play;
};

// Notes as MIDI numbers.
constexpr int C4 = 60, D4 = 62, E4 = 64, F4 = 65, G4 = 67, A4 = 69, B4 = 71;
// Twelve semitones make an octave, so C5 is C4 + 12. Notes without a constant are written as sums,
// such as F4 + 12.
constexpr int C5 = 72, D5 = 74, E5 = 76, G5 = 79, A5 = 81, B5 = 83;
constexpr int C6 = 84, D6 = 86, E6 = 88, G6 = 91, A6 = 93, B6 = 95, C7 = 96, D7 = 98;

// Strikes the notes one after another, `step` apart, each ringing for `length`. When `length`
// exceeds `step` the bells overlap and their levels add up. The last one ends at t0 + (count - 1)
// * step + length: four notes with step 0.07 and length 0.45 need 0.66 seconds.
void arpeggio(Synth& s, const std::vector<int>& notes, double t0, double step, double length, double volume) {
    for (std::size_t i = 0; i < notes.size(); ++i)
        s.bell(t0 + i * step, length, noteHz(notes[i]), volume);
}

// Starts all notes together at a steady pitch, since both ends of the glide are the same. The
// release takes the last 60% of the length: a chord of 0.6 seconds begins to fade out at 0.24.
void chord(Synth& s, const std::vector<int>& notes, double t0, double length, Wave wave, double volume) {
    for (int n : notes) s.tone(t0, length, noteHz(n), noteHz(n), wave, volume, 0.01, length * 0.6, 1.5);
}

// Three short rising notes, then a held chord with bells on top. At scale 1 the notes start at 0,
// 0.13 and 0.26, the last ends at 0.40 and the chord sounds from 0.42 to 1.32. A buffer for it
// needs at least 1.32 * scale seconds.
void fanfare(Synth& s, int root, double scale) {
    // Root, major third and fifth, in semitones above the root.
    const std::vector<int> rise = {root, root + 4, root + 7};
    for (std::size_t i = 0; i < rise.size(); ++i)
        s.tone(i * 0.13 * scale, 0.14 * scale, noteHz(rise[i]), noteHz(rise[i]), Wave::Square, 0.22, 0.005, 0.04);
    chord(s, {root, root + 4, root + 7, root + 12}, 0.42 * scale, 0.9 * scale, Wave::Triangle, 0.2);
    // The bells begin with the chord but an octave higher. Their step and length don't follow
    // `scale`, so a slower fanfare keeps the same sparkle: at scale 1.1 they start at 0.462 and
    // end at 1.302, still before the chord does.
    arpeggio(s, {root + 12, root + 16, root + 19, root + 24}, 0.42 * scale, 0.08, 0.6, 0.16);
}

// Builds the whole table; nothing is synthesised until a row's play is called. Volumes matter only
// relative to each other within one effect, because main scales each result to the same peak. The
// noise seeds in the table are all different, so no two bursts share a pattern, and being fixed
// they give the same samples on each run.
std::vector<Effect> effects() {
    std::vector<Effect> e;
    e.push_back({"sfx_click.mp3", 0.12, [](Synth& s) {
                     s.tone(0, 0.05, 1800, 1200, Wave::Square, 0.3, 0.001, 0.02);
                     // Decay is per second, so short bursts need large values: at 80 the level is
                     // down to about 9% after 0.03 seconds.
                     s.noise(0, 0.03, 0.3, 6000, 3000, 0.001, 80, 1);
                 }});
    e.push_back({"sfx_select.mp3", 0.3, [](Synth& s) {
                     s.tone(0, 0.08, 880, 1320, Wave::Sine, 0.4, 0.003, 0.03);
                     // Enters while the tone is still fading and sits an octave above the 880 Hz
                     // it started from.
                     s.bell(0.05, 0.25, 1760, 0.3);
                 }});
    e.push_back({"sfx_bonus.mp3", 0.7, [](Synth& s) { arpeggio(s, {C6, E6, G6, C7}, 0, 0.07, 0.45, 0.3); }});
    e.push_back({"sfx_popup_open.mp3", 0.35, [](Synth& s) {
                     s.tone(0, 0.18, 400, 900, Wave::Triangle, 0.4, 0.005, 0.06);
                     s.bell(0.12, 0.22, 1800, 0.18);
                 }});
    // The opening sound's glide turned round: it falls where that one rises.
    e.push_back({"sfx_popup_close.mp3", 0.25, [](Synth& s) { s.tone(0, 0.16, 900, 380, Wave::Triangle, 0.4, 0.005, 0.06); }});
    e.push_back({"sfx_push1.mp3", 0.18, [](Synth& s) {
                     s.tone(0, 0.1, 220, 180, Wave::Square, 0.35, 0.002, 0.04);
                     s.noise(0, 0.05, 0.25, 3000, 800, 0.001, 40, 2);
                 }});
    // Same shape as the push before it, with the tone half as high again (330 against 220 Hz), so
    // the two are heard as a pair.
    e.push_back({"sfx_push2.mp3", 0.18, [](Synth& s) {
                     s.tone(0, 0.1, 330, 260, Wave::Square, 0.35, 0.002, 0.04);
                     s.noise(0, 0.05, 0.25, 3500, 900, 0.001, 40, 3);
                 }});
    e.push_back({"mainmenu_gamestart.mp3", 1.0, [](Synth& s) {
                     // Notes of 0.1 seconds start 0.08 apart, so each overlaps the next slightly.
                     // The last ends at 0.34, just after the chord has come in at 0.32, which
                     // leaves no gap between run and chord.
                     const std::vector<int> up = {C5, E5, G5, C6};
                     for (std::size_t i = 0; i < up.size(); ++i)
                         s.tone(i * 0.08, 0.1, noteHz(up[i]), noteHz(up[i]), Wave::Triangle, 0.3, 0.003, 0.03);
                     chord(s, {C5, E5, G5, C6}, 0.32, 0.6, Wave::Triangle, 0.15);
                     s.bell(0.32, 0.6, noteHz(E6), 0.2);
                 }});
    e.push_back({"menuclick.mp3", 0.15, [](Synth& s) {
                     s.tone(0, 0.05, 1200, 1200, Wave::Sine, 0.4, 0.001, 0.02);
                     s.bell(0, 0.12, 2400, 0.15);
                 }});
    e.push_back({"explode2.mp3", 1.0, [](Synth& s) {
                     // The falling cut-off takes the brightness away first, so the burst turns
                     // into a rumble while the low tone below gives it weight.
                     s.noise(0, 0.9, 0.8, 3000, 200, 0.002, 4, 4);
                     s.tone(0, 0.5, 90, 35, Wave::Sine, 0.6, 0.002, 0.1, 5);
                 }});
    e.push_back({"select.mp3", 0.3, [](Synth& s) { s.bell(0, 0.28, noteHz(C6), 0.4); }});
    e.push_back({"gemongem2.mp3", 0.18, [](Synth& s) {
                     s.tone(0, 0.12, 180, 120, Wave::Sine, 0.5, 0.002, 0.05, 12);
                     s.noise(0, 0.04, 0.2, 2000, 800, 0.001, 50, 5);
                 }});
    e.push_back({"bombexplode.mp3", 1.3, [](Synth& s) {
                     // Slower decay and a wider sweep than the explosion above, hence the longer
                     // buffer.
                     s.noise(0, 1.2, 0.9, 4500, 150, 0.001, 3, 6);
                     s.tone(0, 0.7, 95, 30, Wave::Sine, 0.7, 0.002, 0.2, 3);
                 }});
    e.push_back({"electro_path.mp3", 0.6, [](Synth& s) {
                     // The last five values are decay, pan, vibrato rate and vibrato depth after
                     // the release: 0.1, 2, 0, 30, 0.08. A wobble of 8% at 30 Hz is fast enough to
                     // be heard as a buzz rather than as vibrato.
                     s.tone(0, 0.5, 200, 1200, Wave::Saw, 0.3, 0.005, 0.1, 2, 0, 30, 0.08);
                     s.noise(0, 0.5, 0.25, 8000, 4000, 0.005, 3, 7);
                 }});
    // Makes combo12.mp3 to combo52.mp3: the loop number comes first and the 2 is a fixed part of
    // the name. Each step adds a note and raises the start by two semitones, and the buffer grows
    // by 0.12 seconds to hold the longer run.
    for (int i = 1; i <= 5; ++i) {
        // `i` is captured by value because the lambda runs after this loop has ended.
        e.push_back({"combo" + std::to_string(i) + "2.mp3", 0.4 + 0.12 * i, [i](Synth& s) {
                         const int base = C5 + 2 * (i - 1);
                         std::vector<int> notes;
                         // Groups of three notes, 4 semitones apart, with each new group an octave
                         // up. For i = 5 the base is 80 and the run is 80, 84, 88, 92, 96, 100.
                         for (int k = 0; k <= i; ++k) notes.push_back(base + (k % 3) * 4 + 12 * (k / 3));
                         arpeggio(s, notes, 0, 0.07, 0.35, 0.28);
                     }});
    }
    e.push_back({"hypergem_creation.mp3", 0.9, [](Synth& s) {
                     // A slow vibrato of 3% at 12 Hz on a long rise; the bells start 0.1 seconds
                     // in and ring on after it.
                     s.tone(0, 0.6, 300, 1500, Wave::Triangle, 0.2, 0.01, 0.2, 0, 0, 12, 0.03);
                     arpeggio(s, {C6, E6, G6, B6, D7}, 0.1, 0.06, 0.5, 0.2);
                 }});
    e.push_back({"electro_start.mp3", 0.45, [](Synth& s) { s.tone(0, 0.4, 100, 800, Wave::Saw, 0.35, 0.005, 0.1, 0, 0, 40, 0.05); }});
    e.push_back({"A_New_High_Score.mp3", 1.8, [](Synth& s) {
                     fanfare(s, C5, 1.0);
                     // Starts while the fanfare's chord is still sounding, so the second run of
                     // bells grows out of it.
                     arpeggio(s, {G6, C7, E6, G6, C7}, 1.0, 0.09, 0.5, 0.14);
                 }});
    e.push_back({"No_More_Moves.mp3", 1.0, [](Synth& s) {
                     // 63 lies between D4 and E4 and has no constant; it makes the falling chord
                     // minor. Each note also sinks by 2%, about a third of a semitone.
                     const std::vector<int> down = {G4, 63, C4};
                     for (std::size_t i = 0; i < down.size(); ++i)
                         s.tone(i * 0.22, 0.3, noteHz(down[i]), noteHz(down[i]) * 0.98, Wave::Triangle, 0.4, 0.01, 0.1);
                 }});
    e.push_back({"Level_Complete.mp3", 1.5, [](Synth& s) { fanfare(s, D5, 1.0); }});
    e.push_back({"Good.mp3", 0.6, [](Synth& s) { arpeggio(s, {G5, C6}, 0, 0.12, 0.45, 0.35); }});
    e.push_back({"excellent1.mp3", 1.0, [](Synth& s) {
                     arpeggio(s, {C6, E6, G6, B6, D7}, 0, 0.06, 0.5, 0.25);
                     // Lies an octave below the bells and enters before their run has died away.
                     chord(s, {C5, E5, G5, B5}, 0.3, 0.6, Wave::Triangle, 0.12);
                 }});
    e.push_back({"Get_ready.mp3", 0.7, [](Synth& s) {
                     s.tone(0, 0.14, 660, 660, Wave::Square, 0.3, 0.003, 0.04);
                     // Repeats the first beep exactly. The "Go" tone that follows in the table is
                     // an octave higher (1320 Hz) and longer.
                     s.tone(0.3, 0.14, 660, 660, Wave::Square, 0.3, 0.003, 0.04);
                 }});
    e.push_back({"Go.mp3", 0.7, [](Synth& s) {
                     s.tone(0, 0.4, 1320, 1320, Wave::Square, 0.28, 0.003, 0.15);
                     chord(s, {C5, G5, C6}, 0, 0.6, Wave::Triangle, 0.12);
                 }});
    e.push_back({"Time_Up.mp3", 1.0, [](Synth& s) {
                     // Six beeps alternating 880 and 660 Hz, beginning with the higher. Each lasts
                     // 0.13 of its 0.15 seconds, so a short gap keeps them apart.
                     for (int i = 0; i < 6; ++i) s.tone(i * 0.15, 0.13, i % 2 ? 660 : 880, i % 2 ? 660 : 880, Wave::Square, 0.28, 0.003, 0.03);
                 }});
    e.push_back({"bzclick.mp3", 0.1, [](Synth& s) {
                     s.tone(0, 0.05, 900, 600, Wave::Sine, 0.45, 0.001, 0.02);
                     s.noise(0, 0.02, 0.2, 5000, 3000, 0.001, 100, 8);
                 }});
    e.push_back({"block_move.mp3", 0.2, [](Synth& s) {
                     // A rising cut-off with a slow attack gives a swish instead of a hit.
                     s.noise(0, 0.15, 0.35, 1500, 3000, 0.02, 6, 9);
                     s.tone(0, 0.15, 300, 500, Wave::Triangle, 0.2, 0.01, 0.05);
                 }});
    e.push_back({"block_join.mp3", 0.15, [](Synth& s) { s.tone(0, 0.08, 500, 900, Wave::Sine, 0.5, 0.002, 0.03); }});
    e.push_back({"block_select.mp3", 0.2, [](Synth& s) { s.bell(0, 0.15, 1320, 0.35); }});
    e.push_back({"block_drop.mp3", 0.15, [](Synth& s) { s.tone(0, 0.1, 200, 90, Wave::Sine, 0.5, 0.002, 0.04, 10); }});
    e.push_back({"happy_1.mp3", 0.5, [](Synth& s) { arpeggio(s, {G5, B5, D6}, 0, 0.08, 0.3, 0.3); }});
    e.push_back({"happy_2.mp3", 0.55, [](Synth& s) { arpeggio(s, {C6, A5, C6, E6}, 0, 0.08, 0.3, 0.3); }});
    e.push_back({"magic.mp3", 0.9, [](Synth& s) {
                     const int notes[] = {E6, G6, B6, D7, A6, C7, E6, B6};
                     // i % 3 - 1 runs through -1, 0, 1, so the pan values are -0.5, 0 and 0.5 in
                     // turn.
                     for (int i = 0; i < 8; ++i) s.bell(i * 0.06, 0.4, noteHz(notes[i]), 0.18, (i % 3 - 1) * 0.5);
                 }});
    e.push_back({"explode_flame.wav", 0.7, [](Synth& s) {
                     s.noise(0, 0.65, 0.7, 2500, 300, 0.002, 4, 10);
                     s.tone(0, 0.35, 120, 50, Wave::Sine, 0.5, 0.002, 0.1, 6);
                 }});
    e.push_back({"explode_star.wav", 0.7, [](Synth& s) {
                     s.noise(0, 0.3, 0.4, 9000, 3000, 0.002, 8, 11);
                     arpeggio(s, {C7, G6, E6, C6}, 0.02, 0.05, 0.4, 0.2);
                 }});
    e.push_back({"explode_rainbow.mp3", 1.0, [](Synth& s) {
                     s.tone(0, 0.5, 1500, 300, Wave::Triangle, 0.25, 0.005, 0.1);
                     arpeggio(s, {C5, D5, E5, G5, A5, C6, D6}, 0.1, 0.06, 0.4, 0.2);
                 }});
    e.push_back({"honey_up.mp3", 0.45, [](Synth& s) { s.tone(0, 0.4, 300, 600, Wave::Sine, 0.45, 0.01, 0.1, 0, 0, 9, 0.04); }});
    // F4 + 12 and F4 + 24 are the F one and two octaves up, which close the chord at both ends.
    e.push_back({"lotus_up.mp3", 0.8, [](Synth& s) { arpeggio(s, {F4 + 12, A5, C6, F4 + 24}, 0, 0.1, 0.55, 0.25); }});
    e.push_back({"net_broken.mp3", 0.5, [](Synth& s) {
                     s.noise(0, 0.12, 0.6, 7000, 2000, 0.001, 20, 12);
                     s.tone(0.05, 0.35, 700, 300, Wave::Triangle, 0.25, 0.005, 0.1);
                 }});
    e.push_back({"egg_hatched.mp3", 0.6, [](Synth& s) {
                     s.noise(0, 0.06, 0.5, 5000, 2500, 0.001, 40, 13);
                     // Two rising chirps, well after the crack has ended at 0.06 seconds.
                     s.tone(0.15, 0.08, 1600, 2200, Wave::Sine, 0.3, 0.003, 0.03);
                     s.tone(0.3, 0.08, 1700, 2400, Wave::Sine, 0.3, 0.003, 0.03);
                 }});
    e.push_back({"fly_trap_hit.mp3", 0.3, [](Synth& s) {
                     s.tone(0, 0.18, 160, 80, Wave::Square, 0.4, 0.002, 0.05);
                     s.noise(0, 0.08, 0.4, 2500, 600, 0.001, 30, 14);
                 }});
    e.push_back({"frog_moving.mp3", 0.4, [](Synth& s) {
                     // Two hops, the first gliding up and the second down; a 10% wobble at 40 Hz
                     // roughens both.
                     s.tone(0, 0.1, 280, 340, Wave::Square, 0.3, 0.005, 0.03, 0, 0, 40, 0.1);
                     s.tone(0.15, 0.12, 300, 260, Wave::Square, 0.3, 0.005, 0.03, 0, 0, 40, 0.1);
                 }});
    e.push_back({"unlock_level.mp3", 0.8, [](Synth& s) {
                     arpeggio(s, {C6, G6}, 0, 0.12, 0.55, 0.32);
                     s.noise(0.1, 0.4, 0.08, 10000, 6000, 0.05, 4, 15);
                 }});
    e.push_back({"star_level.mp3", 0.6, [](Synth& s) {
                     s.bell(0, 0.5, noteHz(E6), 0.35);
                     // A fifth above the first bell, quieter and slightly late, so it is heard as
                     // a shimmer on the same note.
                     s.bell(0.05, 0.4, noteHz(B6), 0.15, 0.3);
                 }});
    e.push_back({"laser.mp3", 0.35, [](Synth& s) { s.tone(0, 0.3, 2000, 200, Wave::Square, 0.3, 0.002, 0.05); }});
    e.push_back({"chameleon.mp3", 0.7, [](Synth& s) {
                     s.tone(0, 0.3, 400, 800, Wave::Sine, 0.35, 0.01, 0.05, 0, 0, 12, 0.06);
                     // Begins at the moment the first glide ends and at the pitch it reached, so
                     // the two read as one sweep up an octave and back.
                     s.tone(0.3, 0.3, 800, 400, Wave::Sine, 0.35, 0.01, 0.1, 0, 0, 12, 0.06);
                 }});
    e.push_back({"enter_hero.mp3", 1.4, [](Synth& s) {
                     s.tone(0, 0.8, 150, 900, Wave::Saw, 0.2, 0.05, 0.2);
                     // F4 + 12 + 1 is the major third above D5. Chord and kick land together at
                     // 0.7 seconds, while the sweep is in its release, which runs from 0.6 to 0.8.
                     chord(s, {D4, A4, D5, F4 + 12 + 1}, 0.7, 0.7, Wave::Triangle, 0.14);
                     s.kick(0.7, 0.5);
                 }});
    // Lower and a tenth slower than the other fanfares: the chord ends at 1.452, just inside the
    // buffer.
    e.push_back({"level_completed.mp3", 1.5, [](Synth& s) { fanfare(s, F4, 1.1); }});
    e.push_back({"get_star.mp3", 0.6, [](Synth& s) {
                     s.bell(0, 0.5, noteHz(A6), 0.3);
                     s.noise(0, 0.2, 0.1, 12000, 8000, 0.01, 10, 16);
                 }});
    e.push_back({"no_move.wav", 0.6, [](Synth& s) { s.tone(0, 0.5, 220, 150, Wave::Saw, 0.3, 0.01, 0.1); }});
    e.push_back({"idle_0.mp3", 0.8, [](Synth& s) {
                     // Long attack and release make it swell and fade without a clear start.
                     s.tone(0, 0.7, 330, 330, Wave::Sine, 0.25, 0.15, 0.3, 0, 0, 5, 0.01);
                     s.bell(0.1, 0.5, noteHz(E6), 0.12);
                 }});
    e.push_back({"fill_booster.wav", 0.6, [](Synth& s) { s.tone(0, 0.5, 300, 1200, Wave::Triangle, 0.35, 0.01, 0.1, 0, 0, 16, 0.05); }});
    e.push_back({"electro_explode.mp3", 0.8, [](Synth& s) {
                     s.tone(0, 0.2, 1200, 200, Wave::Saw, 0.3, 0.002, 0.05);
                     s.noise(0.05, 0.6, 0.6, 5000, 300, 0.002, 5, 17);
                 }});
    e.push_back({"galaxymapbutton.mp3", 0.6, [](Synth& s) {
                     // Decay 0 holds the level once the attack is over; the movement comes from
                     // the rising cut-off.
                     s.noise(0, 0.4, 0.25, 800, 5000, 0.1, 0, 18);
                     s.bell(0.25, 0.3, noteHz(G6), 0.25);
                 }});
    e.push_back({"Game_Over.mp3", 1.6, [](Synth& s) {
                     // Notes start 0.3 apart and last 0.4, so each runs into the next; the last
                     // ends at 1.3 seconds.
                     const std::vector<int> down = {G4, E4, C4, G4 - 12};
                     for (std::size_t i = 0; i < down.size(); ++i)
                         s.tone(i * 0.3, 0.4, noteHz(down[i]), noteHz(down[i]), Wave::Triangle, 0.4, 0.01, 0.15);
                 }});
    e.push_back({"hypergem_destroyed.mp3", 0.8, [](Synth& s) {
                     s.tone(0, 0.5, 1400, 250, Wave::Triangle, 0.3, 0.005, 0.1);
                     arpeggio(s, {D7, B6, G6}, 0.1, 0.07, 0.4, 0.15);
                 }});
    return e;
}

// 16 bars at 120 beats a minute in 4/4: exactly 32 seconds, looping without a seam.
void music(Synth& s) {
    // Must come before the first note, because the wrap is decided as each sample is added. The
    // last bell starts at 31.75 and lasts 0.45, so its final 0.2 seconds land at the start of the
    // buffer.
    s.setLooping(true);
    // In seconds. Sixteen bars of four beats give the 32 seconds for which main creates the
    // buffer; a change of tempo or bar count has to change that length too.
    const double beat = 0.5;
    // Bass note of each bar in the four-bar cycle; the chords below use the same order.
    const int roots[4] = {C4 - 12, A4 - 24, F4 - 12, G4 - 12};
    const std::vector<std::vector<int>> chords = {{C4, E4, G4}, {A4 - 12, C4, E4}, {F4 - 12, A4 - 12, C4}, {G4 - 12, B4 - 12, D4}};
    // Steps of the tune: 0 to 2 choose a note of the bar's chord, 3 its first note an octave up.
    const int melody[8] = {0, 2, 1, 2, 0, 2, 1, 3};
    // Counts up with each noise and hat, so no two are alike. The order of the calls therefore
    // decides how each one sounds.
    std::uint64_t seed = 100;
    for (int bar = 0; bar < 16; ++bar) {
        const int c = bar % 4;
        const double t = bar * 4 * beat;
        // Bass on the first and third beat. It lasts 1.8 of the 2 beats to the next, which leaves
        // a short breath.
        for (int b = 0; b < 4; b += 2)
            s.tone(t + b * beat, beat * 1.8, noteHz(roots[c]), noteHz(roots[c]), Wave::Triangle, 0.3, 0.01, 0.2, 0.8);
        // Soft background chord for the whole bar. The remainder of the note number spreads the
        // voices: 60 goes to -0.3, 64 to the centre, 62 to 0.3.
        for (int n : chords[c])
            s.tone(t, 4 * beat, noteHz(n), noteHz(n), Wave::Sine, 0.07, 0.4, 0.8, 0, (n % 3 - 1) * 0.3, 4, 0.003);
        for (int i = 0; i < 8; ++i) {
            const std::vector<int>& ch = chords[c];
            // Adding the bar number starts the pattern one step later in each bar. It comes round
            // after 8 bars, together with the four-bar chord cycle.
            int idx = melody[(i + bar) % 8];
            // One octave above the chord, and from bar 8 on the fourth and eighth notes go up
            // another, so the second half isn't a plain repeat. With i = 7, bar 0 gives 60 + 12 +
            // 12 = 84 and bar 8 gives 96.
            int note = (idx < 3 ? ch[idx] : ch[0] + 12) + 12 + (bar >= 8 && i % 4 == 3 ? 12 : 0);
            // Notes alternate between right and left and ring for 0.45 seconds at a spacing of
            // 0.25, so neighbours overlap.
            s.bell(t + i * beat / 2, 0.45, noteHz(note), 0.11, i % 2 ? 0.35 : -0.35, 2.0, 1.2);
        }
        for (int b = 0; b < 4; ++b) {
            // Kick on beats one and three, a noise burst on two and four.
            if (b % 2 == 0) s.kick(t + b * beat, 0.45);
            else s.noise(t + b * beat, 0.12, 0.22, 4000, 1500, 0.002, 25, seed++);
        }
        // Eighth notes, with those on the beat louder than those between.
        for (int i = 0; i < 8; ++i) s.hat(t + i * beat / 2, i % 2 ? 0.06 : 0.1, seed++);
    }
    // After the last note, so that tails wrapped to the start count towards the peak.
    s.normalize(0.8);
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args = parseArguments(argc, argv, "assetgen_sounds");
    Output out(args.out);
    for (const Effect& e : effects()) {
        // A new buffer for each effect, since notes are added to what is already there.
        Synth s(e.seconds, false);
        e.play(s);
        // Before encoding: overlapping notes can add up beyond 1, and this brings the peak to 0.85
        // whatever the volumes were.
        s.normalize(0.85);
        const std::string& name = e.file;
        // The length test comes first, as size() - 4 would wrap round to a huge number for a
        // shorter name.
        const bool wav = name.size() > 4 && name.substr(name.size() - 4) == ".wav";
        out.write("sound/" + name, wav ? encodeWav(s) : encodeMp3(s, 96));
    }
    // Must match the length that the bars and tempo in music add up to.
    Synth m(32.0, true);
    music(m);
    out.write("sound/menu_bg.mp3", encodeMp3(m, 128));
    std::printf("assetgen_sounds: %d files\n", out.filesWritten());
    return 0;
}
