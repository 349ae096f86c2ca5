// Obstacles and effects: struck objects as decaying partials over a filtered noise attack.
#include <cmath>
#include <initializer_list>

#include "tools/soundgen/catalogue.h"

namespace soundgen {
namespace {

// The order of `partials` matters: each one is 0.75 times as loud as the one before (0.5, 0.375,
// 0.28...), so the list starts with the strongest.
Buffer Struck(double seconds, std::initializer_list<double> partials, double decay, float noise, Biquad noiseFilter,
              double noiseDecay) {
  Buffer b(Frames(seconds));
  float amplitude = 0.5f;
  for (double f : partials) {
    // Higher partials die sooner. A partial at 300 Hz would get `decay` itself; for metal, with
    // decay 0.9, 523 Hz gets about 0.66 s and 4727 Hz about 0.11 s.
    AddNote(b, {.frequency = f, .duration = seconds, .amplitude = amplitude, .attack = 0.001, .decay = decay * 600.0 / (300.0 + f)});
    amplitude *= 0.75f;
  }
  AddNoiseBurst(b, 0.0, seconds, noise, 0.0005, noiseDecay, noiseFilter);
  Finish(b, false);
  return b;
}

}  // namespace

// The partials are not whole multiples of the first (1311 / 523 is about 2.5), which gives a clang
// rather than a musical note.
Buffer ObstacleMetal() { return Struck(0.9, {523, 1311, 2153, 3389, 4727}, 0.9, 0.6f, Biquad::HighPass(1500), 0.08); }
Buffer ObstacleWood() { return Struck(0.35, {185, 422, 790}, 0.12, 0.8f, Biquad::LowPass(1800), 0.06); }
Buffer ObstaclePlastic() { return Struck(0.3, {310, 757, 1420}, 0.1, 0.6f, Biquad::BandPass(1200, 0.8), 0.05); }

Buffer ObstacleGlass() {  // a crack, then shards tinkling down
  Buffer b(Frames(1.1));
  AddNoiseBurst(b, 0.0, 0.4, 0.8f, 0.0005, 0.15, Biquad::HighPass(2500));
  double start = 0.02;
  for (int i = 0; i < 14; ++i) {
    // With Noise() between -1 and 1 the bracket runs from 0 to 1, so each shard rings somewhere
    // from 2600 to 6000 Hz.
    double f = 2600 + 3400 * (0.5 + 0.5 * Noise());
    AddNote(b, {.start = start, .frequency = f, .duration = 0.3, .amplitude = 0.22f, .attack = 0.001, .decay = 0.18});
    // The next shard follows after 30 to 80 ms, so the tinkling has no steady beat.
    start += 0.03 + 0.05 * (0.5 + 0.5 * Noise());
  }
  Finish(b, false);
  return b;
}

Buffer ObstacleWarning() {  // two short alarm beeps
  Buffer b(Frames(0.5));
  // Each beep lasts 0.18 s of its 0.25 s slot, leaving 0.07 s of silence between them; the second
  // ends at 0.43 s, inside the buffer.
  for (double start : {0.0, 0.25})
    AddNote(b, {.start = start, .frequency = 988, .duration = 0.18, .amplitude = 0.45f, .wave = Wave::Square,
                .attack = 0.004, .decay = 2.0, .release = 0.03});
  // Filters both beeps at once, so it must come after the loop and before Finish. The square
  // wave's third harmonic at 2964 Hz stays, while the fifth at 4940 Hz and those above are
  // weakened.
  Biquad::LowPass(4000).ProcessAll(b);
  Finish(b, false);
  return b;
}

Buffer ObstacleActivate() {  // a mechanism unlatching and swinging
  Buffer b(Frames(0.7));
  // The slow 0.15 s attack makes the noise swell like moving air instead of striking.
  AddNoiseBurst(b, 0.0, 0.7, 0.5f, 0.15, 0.4, Biquad::BandPass(500, 1.0));
  // Two unrelated tones start together at 0.3 s and make one clunk over the swell; the longer ends
  // at 0.65 s, before the buffer does.
  AddNote(b, {.start = 0.3, .frequency = 260, .duration = 0.35, .amplitude = 0.4f, .attack = 0.001, .decay = 0.15});
  AddNote(b, {.start = 0.3, .frequency = 710, .duration = 0.3, .amplitude = 0.2f, .attack = 0.001, .decay = 0.12});
  Finish(b, false);
  return b;
}

Buffer Explosion() {
  Buffer b(Frames(1.6));
  // The sinking tone is the thump. It stops at 0.9 s, and the low-passed noise carries the tail to
  // 1.6 s.
  AddNote(b, {.frequency = 70, .endFrequency = 30, .duration = 0.9, .amplitude = 0.9f, .attack = 0.003, .decay = 0.7});
  AddNoiseBurst(b, 0.0, 1.6, 1.0f, 0.004, 1.1, Biquad::LowPass(900));
  AddNoiseBurst(b, 0.0, 0.5, 0.3f, 0.001, 0.2, Biquad::HighPass(3000));
  Finish(b, false);
  return b;
}

Buffer Sparks() {
  Buffer b(Frames(0.6));
  double start = 0.0;
  for (int i = 0; i < 10; ++i) {
    // Each spark gets its own band, centred between 3000 and 7000 Hz when Noise() is between -1
    // and 1, so no two need sound alike.
    AddNoiseBurst(b, start, 0.08, 0.6f, 0.0005, 0.03, Biquad::BandPass(5000 + 2000 * Noise(), 3.0));
    start += 0.03 + 0.04 * (0.5 + 0.5 * Noise());
  }
  Finish(b, false);
  return b;
}

Buffer Smoke() {  // a soft rushing puff
  Buffer b(Frames(1.2));
  // The 0.12 s attack hides any strike; a short one like those of the struck sounds would turn the
  // puff into a hit.
  AddNoiseBurst(b, 0.0, 1.2, 0.5f, 0.12, 0.7, Biquad::BandPass(700, 0.7));
  Finish(b, false);
  return b;
}

Buffer Debris() {  // pieces clattering down after a break
  Buffer b(Frames(0.9));
  double start = 0.0;
  for (int i = 0; i < 8; ++i) {
    const double f = 240 + 520 * (0.5 + 0.5 * Noise());
    AddNote(b, {.start = start, .frequency = f, .duration = 0.12, .amplitude = 0.35f, .attack = 0.001, .decay = 0.05});
    // Shares `start` with the tone above, so tone and knock are heard as one piece landing. Both
    // must be added before `start` moves on.
    AddNoiseBurst(b, start, 0.06, 0.4f, 0.0005, 0.02, Biquad::BandPass(1500, 1.0));
    start += 0.05 + 0.07 * (0.5 + 0.5 * Noise());
  }
  Finish(b, false);
  return b;
}

Buffer Dust() {  // a low thud and grit settling
  Buffer b(Frames(0.8));
  // The thud is over after 0.25 s; the filtered noise under it lasts the whole 0.8 s as the
  // settling grit.
  AddNote(b, {.frequency = 110, .endFrequency = 60, .duration = 0.25, .amplitude = 0.5f, .attack = 0.002, .decay = 0.12});
  AddNoiseBurst(b, 0.0, 0.8, 0.45f, 0.01, 0.35, Biquad::LowPass(2500));
  Finish(b, false);
  return b;
}

}  // namespace soundgen
