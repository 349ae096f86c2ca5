#pragma once
// Small building blocks for the generated clips: oscillators, noise, filters, envelopes and the
// finishing stage that makes every clip safe to ship (level, DC, peak, seamless loops).
#include <cstddef>
#include <vector>

namespace soundgen {

constexpr int kRate = 44100;
using Buffer = std::vector<float>;

enum class Wave { Sine, Triangle, Saw, Square };

size_t Frames(double seconds);
float Oscillator(Wave wave, double phase);  // phase in cycles
float Noise();                              // uniform in [-1, 1], from the seeded engine random

// RBJ biquad; Process keeps state between calls.
class Biquad {
 public:
  static Biquad LowPass(double hz, double q = 0.707);
  static Biquad HighPass(double hz, double q = 0.707);
  static Biquad BandPass(double hz, double q);
  float Process(float x);
  // Filters a loop so that it stays seamless: a first pass warms the state with the loop's end.
  void ProcessLoop(Buffer& buffer);
  void ProcessAll(Buffer& buffer);

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Attack-decay envelope at time t (seconds): linear rise over `attack`, then exponential fall
// reaching -60 dB after `decay`.
float Envelope(double t, double attack, double decay);

// A note: a wave with optional detuned copies, pitch glide and vibrato, enveloped, added at
// `start`. With wrap set the note's tail continues at the buffer's start (for loops).
struct Note {
  double start = 0;
  double frequency = 440;
  double endFrequency = 0;  // 0: no glide
  double duration = 0.5;    // length rendered, seconds
  float amplitude = 0.5f;
  Wave wave = Wave::Sine;
  double attack = 0.005;
  double decay = 0.4;
  double release = 0.0;     // linear fade over the last part of the duration
  int voices = 1;           // detuned copies
  double detune = 0.0;      // cents between copies
  double vibratoHz = 0.0, vibratoCents = 0.0;
};
void AddNote(Buffer& buffer, const Note& note, bool wrap = false);

// Filtered noise burst added at `start`; `wrap` as for notes.
void AddNoiseBurst(Buffer& buffer, double start, double duration, float amplitude, double attack, double decay,
                   Biquad filter, bool wrap = false);

// Makes a clip shippable: soft limit under -1 dBFS, remove DC, peak at most `peak` (linear);
// one-shots get a short fade at both ends; loops keep their seam (mean removal only).
void Finish(Buffer& buffer, bool loop, float peak = 0.85f);

// Scales so the RMS level is `dbfs`.
void NormaliseRms(Buffer& buffer, float dbfs);

}  // namespace soundgen
