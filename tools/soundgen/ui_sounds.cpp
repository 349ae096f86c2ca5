// Interface and race cues: short tuned tones and arpeggios.
#include <initializer_list>

#include "tools/soundgen/catalogue.h"

namespace soundgen {
namespace {

// Notes one after another, `gap` seconds apart, each ringing for `ring` seconds.
Buffer Arpeggio(std::initializer_list<double> notes, double gap, double ring, Wave wave, float amplitude) {
  // The length covers the last note's start, its ring and a 0.05 s tail: Reward gets 0.08 * 4 +
  // 0.5 + 0.05 = 0.87 s. The list must hold at least one note, since size() is unsigned and size()
  // - 1 would wrap on an empty one.
  Buffer b(Frames(gap * (notes.size() - 1) + ring + 0.05));
  double start = 0;
  for (double f : notes) {
    AddNote(b, {.start = start, .frequency = f, .duration = ring, .amplitude = amplitude, .wave = wave, .attack = 0.004,
                .decay = ring * 0.8, .release = 0.02});
    // An overtone one octave up, at 30% of the level and with half the decay time, so the
    // brightness fades before the note does. It leaves `wave` at the note's default.
    AddNote(b, {.start = start, .frequency = 2 * f, .duration = ring, .amplitude = amplitude * 0.3f, .attack = 0.004,
                .decay = ring * 0.4, .release = 0.02});
    start += gap;
  }
  Finish(b, false);
  return b;
}

Buffer Beep(double hz, double seconds, float amplitude) {
  Buffer b(Frames(seconds));
  // Decay and release scale with the length: a 0.18 s tick gets a 0.54 s decay and a 0.054 s
  // release.
  AddNote(b, {.frequency = hz, .duration = seconds, .amplitude = amplitude, .wave = Wave::Triangle, .attack = 0.003,
              .decay = seconds * 3, .release = seconds * 0.3});
  Finish(b, false);
  return b;
}

}  // namespace

Buffer ButtonClick() {
  Buffer b(Frames(0.06));
  // The pitch falls from 2100 to 1400 Hz within 0.05 s, and the buffer runs 0.01 s longer than the
  // note.
  AddNote(b, {.frequency = 2100, .endFrequency = 1400, .duration = 0.05, .amplitude = 0.6f, .attack = 0.0005, .decay = 0.03});
  AddNoiseBurst(b, 0.0, 0.02, 0.3f, 0.0003, 0.008, Biquad::HighPass(3000));
  Finish(b, false);
  return b;
}

Buffer WindowOpen() {
  Buffer b(Frames(0.2));
  AddNote(b, {.frequency = 420, .endFrequency = 980, .duration = 0.18, .amplitude = 0.5f, .wave = Wave::Triangle,
              .attack = 0.01, .decay = 0.5, .release = 0.06});
  Finish(b, false);
  return b;
}

Buffer PopupOpen() { return Arpeggio({784, 1175}, 0.07, 0.25, Wave::Sine, 0.45f); }
Buffer Reward() { return Arpeggio({523, 659, 784, 1047, 1319}, 0.08, 0.5, Wave::Triangle, 0.4f); }
Buffer Coins() { return Arpeggio({1976, 2637, 1976, 2637, 3136}, 0.06, 0.18, Wave::Sine, 0.35f); }
Buffer Upgrade() { return Arpeggio({392, 494, 587, 784}, 0.1, 0.4, Wave::Saw, 0.3f); }
Buffer CountdownTick() { return Beep(880, 0.18, 0.55f); }
// Exactly an octave above the 880 Hz tick and nearly three times as long, so it stands out from
// the ticks at the same level.
Buffer CountdownGo() { return Beep(1760, 0.5, 0.55f); }
Buffer FinishWin() { return Arpeggio({523, 659, 784, 1047, 784, 1047}, 0.12, 0.7, Wave::Saw, 0.3f); }
// Every step goes down, and the 0.22 s gap is the widest here, which makes the phrase slow: 0.66 +
// 0.6 + 0.05 = 1.31 s.
Buffer FinishLose() { return Arpeggio({440, 415, 392, 311}, 0.22, 0.6, Wave::Triangle, 0.4f); }

}  // namespace soundgen
