// Engine loops, tyres and car events. Loops last a whole number of periods of every component,
// and their filters run circularly, so the last sample leads into the first without a step.
#include <cmath>
#include <numbers>

#include "tools/soundgen/catalogue.h"

namespace soundgen {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kLoopSeconds = 2.0;

// A firing engine: harmonics of the firing frequency (whole number of cycles per loop), a noisy
// combustion pulse on each firing and a slow lope; `tilt` darkens the upper harmonics.
Buffer EngineLoop(int firingHz, int harmonics, double tilt, float roughness, double cutoffHz) {
  Buffer b(Frames(kLoopSeconds));
  Buffer noise(b.size());
  for (float& n : noise) n = Noise();
  Biquad::LowPass(cutoffHz * 0.8).ProcessLoop(noise);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double s = 0;
    for (int k = 1; k <= harmonics; ++k) s += std::sin(kTwoPi * k * firingHz * t + 0.7 * k * k) / std::pow(k, tilt);
    double pulse = std::pow(0.5 + 0.5 * std::cos(kTwoPi * firingHz * t), 3.0);
    double lope = 1.0 + 0.08 * std::sin(kTwoPi * 2.0 * t);
    b[i] = static_cast<float>((s + roughness * noise[i] * pulse * 4.0) * lope);
  }
  Biquad::LowPass(cutoffHz).ProcessLoop(b);
  NormaliseRms(b, -15.0f);
  Finish(b, true);
  return b;
}

}  // namespace

Buffer EngineOnLow() { return EngineLoop(55, 10, 0.9, 0.35f, 900); }
Buffer EngineOnMid() { return EngineLoop(80, 12, 0.8, 0.30f, 1500); }
Buffer EngineOnHigh() { return EngineLoop(120, 14, 0.7, 0.25f, 2600); }
Buffer EngineOffLow() { return EngineLoop(50, 6, 1.4, 0.20f, 600); }
Buffer EngineOffHigh() { return EngineLoop(100, 8, 1.3, 0.20f, 1100); }

Buffer EngineAccel() {  // turbo whine over a hiss
  Buffer b(Frames(kLoopSeconds));
  for (float& s : b) s = Noise();
  Biquad::BandPass(3200, 2.0).ProcessLoop(b);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    b[i] = static_cast<float>(0.5 * b[i] + 0.3 * std::sin(kTwoPi * 1400 * t) + 0.1 * std::sin(kTwoPi * 2800 * t));
  }
  NormaliseRms(b, -18.0f);
  Finish(b, true);
  return b;
}

Buffer GearShift() {  // a clunk and a short air release
  Buffer b(Frames(0.25));
  AddNote(b, {.frequency = 140, .endFrequency = 70, .duration = 0.12, .amplitude = 0.7f, .decay = 0.08});
  AddNoiseBurst(b, 0.0, 0.2, 0.5f, 0.002, 0.1, Biquad::BandPass(1800, 1.2));
  Finish(b, false);
  return b;
}

Buffer TyreSkid() {  // rubber noise and a squeal with vibrato; 1900 cycles and 12 wobbles per loop
  Buffer b(Frames(kLoopSeconds));
  for (float& s : b) s = Noise();
  Biquad::BandPass(2200, 1.5).ProcessLoop(b);
  const double f0 = 950, wobbleHz = 6, depthHz = 30;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double phase = f0 * t - depthHz / (kTwoPi * wobbleHz) * std::cos(kTwoPi * wobbleHz * t);
    b[i] = static_cast<float>(0.6 * b[i] + 0.35 * std::sin(kTwoPi * phase) + 0.1 * std::sin(2 * kTwoPi * phase));
  }
  NormaliseRms(b, -16.0f);
  Finish(b, true);
  return b;
}

Buffer CarCrash() {  // body thump, bent metal, debris
  Buffer b(Frames(1.2));
  AddNote(b, {.frequency = 90, .endFrequency = 40, .duration = 0.5, .amplitude = 0.9f, .decay = 0.35});
  for (double f : {430.0, 1170.0, 1990.0, 3120.0})
    AddNote(b, {.frequency = f, .duration = 1.0, .amplitude = 0.18f, .attack = 0.002, .decay = 0.5 + 200.0 / f});
  AddNoiseBurst(b, 0.0, 1.0, 0.7f, 0.001, 0.4, Biquad::LowPass(3000));
  AddNoiseBurst(b, 0.15, 0.6, 0.3f, 0.01, 0.3, Biquad::BandPass(4500, 1.0));
  Finish(b, false);
  return b;
}

Buffer Respawn() {  // rising whoosh and a soft chime
  Buffer b(Frames(0.8));
  for (size_t i = 0; i < b.size(); ++i) b[i] = Noise();
  Biquad sweep = Biquad::BandPass(600, 2.0);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    if (i % 256 == 0) sweep = Biquad::BandPass(600 * std::pow(8.0, t / 0.8), 2.0);
    b[i] = sweep.Process(b[i]) * static_cast<float>(std::sin(std::numbers::pi * t / 0.8));
  }
  AddNote(b, {.start = 0.45, .frequency = 1320, .duration = 0.35, .amplitude = 0.25f, .decay = 0.3});
  Finish(b, false);
  return b;
}

}  // namespace soundgen
