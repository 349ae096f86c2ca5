/*
 * Synthesises and finishes mono sample buffers. Makers add notes and noise bursts into a buffer,
 * optionally filter it, set its loudness and call Finish last, as that is the step that bounds the
 * peak. Noise comes from the shared engine random generator, so the order of calls affects the
 * result. For loops, tails wrap to the start and filters are warmed up so that the end meets the
 * beginning.
 */
#include "tools/soundgen/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/random.h"

namespace soundgen {
namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
}

// Rounds to the nearest sample: 0.003 s is 132.3 and gives 132.
size_t Frames(double seconds) { return static_cast<size_t>(std::llround(seconds * kRate)); }

float Oscillator(Wave wave, double phase) {
  // Keeps only the fraction of a cycle, so a phase may grow without limit or be negative.
  double p = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine: return static_cast<float>(std::sin(kTwoPi * p));
    case Wave::Triangle: return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
    case Wave::Saw: return static_cast<float>(2 * p - 1);
    case Wave::Square: return p < 0.5 ? 1.0f : -1.0f;
  }
  return 0.0f;
}

float Noise() { return engine::Random::Range(-1.0f, 1.0f); }

// Dividing by a0 lets Process skip that factor, and the gain at 0 Hz is exactly 1. The cutoff must
// lie between 0 and half the sample rate, 22050 Hz; beyond it alpha turns negative and the filter
// becomes unstable.
Biquad Biquad::LowPass(double hz, double q) {
  double w = kTwoPi * hz / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
  Biquad f;
  double a0 = 1 + alpha;
  f.b0_ = (1 - c) / 2 / a0;
  f.b1_ = (1 - c) / a0;
  f.b2_ = f.b0_;
  f.a1_ = -2 * c / a0;
  f.a2_ = (1 - alpha) / a0;
  return f;
}

// The b coefficients add up to zero, so a constant offset is removed completely, which Finish
// relies on.
Biquad Biquad::HighPass(double hz, double q) {
  double w = kTwoPi * hz / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
  Biquad f;
  double a0 = 1 + alpha;
  f.b0_ = (1 + c) / 2 / a0;
  f.b1_ = -(1 + c) / a0;
  f.b2_ = f.b0_;
  f.a1_ = -2 * c / a0;
  f.a2_ = (1 - alpha) / a0;
  return f;
}

// Gain is 1 at the centre frequency whatever q is; a larger q only narrows the band.
Biquad Biquad::BandPass(double hz, double q) {
  double w = kTwoPi * hz / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
  Biquad f;
  double a0 = 1 + alpha;
  f.b0_ = alpha / a0;
  f.b1_ = 0;
  f.b2_ = -alpha / a0;
  f.a1_ = -2 * c / a0;
  f.a2_ = (1 - alpha) / a0;
  return f;
}

// Combines the last two inputs and outputs. The history is kept in double, so rounding to float
// affects the returned sample but not the feedback.
float Biquad::Process(float x) {
  double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return static_cast<float>(y);
}

void Biquad::ProcessAll(Buffer& buffer) {
  for (float& s : buffer) s = Process(s);
}

void Biquad::ProcessLoop(Buffer& buffer) {
  // The output of this pass is discarded and the buffer stays unchanged. Starting from zeroed
  // state instead would leave a filter transient at the loop point.
  for (float s : buffer) Process(s);  // warm-up with the loop itself: the state at the seam matches
  ProcessAll(buffer);
}

float Envelope(double t, double attack, double decay) {
  if (t < 0) return 0.0f;
  if (t < attack) return static_cast<float>(t / attack);
  // 6.9077 is ln(1000), so the level is 0.001, or -60 dB, once `decay` seconds have passed after
  // the attack. The floor on decay prevents division by zero.
  return static_cast<float>(std::exp(-6.9077 * (t - attack) / std::max(decay, 1e-4)));
}

void AddNote(Buffer& buffer, const Note& note, bool wrap) {
  const size_t count = Frames(note.duration);
  const size_t first = Frames(note.start);
  const int voices = std::max(note.voices, 1);
  for (int v = 0; v < voices; ++v) {
    // Detune is the full spread between the outermost voices: three voices at 14 cents sit at -7,
    // 0 and +7.
    double cents = voices > 1 ? note.detune * (static_cast<double>(v) / (voices - 1) - 0.5) : 0.0;
    double ratio = std::pow(2.0, cents / 1200.0);
    // Staggered starting phases keep the copies from beginning in step and piling up into one
    // peak.
    double phase = v * 0.37;
    for (size_t i = 0; i < count; ++i) {
      size_t at = first + i;
      if (at >= buffer.size()) {
        if (!wrap || buffer.empty()) break;
        // The remainder also handles a note longer than the whole buffer, which then laps over
        // itself.
        at %= buffer.size();
      }
      double t = static_cast<double>(i) / kRate;
      // The glide is geometric, with equal pitch intervals in equal times: 140 to 70 Hz passes
      // about 99 Hz halfway.
      double f = note.endFrequency > 0 ? note.frequency * std::pow(note.endFrequency / note.frequency, t / note.duration)
                                       : note.frequency;
      if (note.vibratoHz > 0) f *= std::pow(2.0, note.vibratoCents / 1200.0 * std::sin(kTwoPi * note.vibratoHz * t));
      // Phase is accumulated because the frequency changes from sample to sample; multiplying it
      // by the time would bend the pitch wrongly during glides and vibrato.
      phase += f * ratio / kRate;
      float env = Envelope(t, note.attack, note.decay);
      double left = note.duration - t;
      if (note.release > 0 && left < note.release) env *= static_cast<float>(left / note.release);
      // Dividing by the voice count keeps a layered note from growing louder than a single one.
      // Samples are added, so notes may overlap.
      buffer[at] += Oscillator(note.wave, phase) * env * note.amplitude / static_cast<float>(voices);
    }
  }
}

// The filter is taken by value, so each burst works on its own copy and leaves the caller's state
// alone.
void AddNoiseBurst(Buffer& buffer, double start, double duration, float amplitude, double attack, double decay,
                   Biquad filter, bool wrap) {
  const size_t first = Frames(start);
  const size_t count = Frames(duration);
  for (size_t i = 0; i < count && !buffer.empty(); ++i) {
    size_t at = first + i;
    if (at >= buffer.size()) {
      if (!wrap) break;
      at %= buffer.size();
    }
    double t = static_cast<double>(i) / kRate;
    buffer[at] += filter.Process(Noise()) * Envelope(t, attack, decay) * amplitude;
  }
}

void NormaliseRms(Buffer& buffer, float dbfs) {
  if (buffer.empty()) return;
  double sum = 0;
  for (float s : buffer) sum += static_cast<double>(s) * s;
  double rms = std::sqrt(sum / buffer.size());
  // Silence has no level to scale, and dividing by zero would fill the buffer with invalid
  // numbers.
  if (rms <= 0) return;
  // Decibels to amplitude: -20 dBFS is 0.1, so a buffer at RMS 0.05 is doubled. Peaks are not
  // checked here and may exceed 1 until Finish runs.
  float scale = static_cast<float>(std::pow(10.0, dbfs / 20.0) / rms);
  for (float& s : buffer) s *= scale;
}

void Finish(Buffer& buffer, bool loop, float peak) {
  if (buffer.empty()) return;
  // With the default peak of 0.85 the knee is 0.51, and a sample of 1.0 comes out near 0.81.
  const float knee = 0.6f * peak;
  for (float& s : buffer) {  // soft knee: unity below, approaching `peak` above
    float a = std::fabs(s);
    if (a > knee) s = std::copysign(knee + (peak - knee) * std::tanh((a - knee) / (peak - knee)), s);
  }
  // A high-pass starting from zero state would disturb the seam, so loops just have their average
  // subtracted, which shifts all samples equally.
  if (loop) {
    double mean = 0;
    for (float s : buffer) mean += s;
    mean /= static_cast<double>(buffer.size());
    for (float& s : buffer) s -= static_cast<float>(mean);
  } else {
    Biquad dc = Biquad::HighPass(20.0, 0.707);
    dc.ProcessAll(buffer);
    // Limited to a quarter of the clip so that the two fades cannot overlap. Both end samples
    // become exactly 0, which avoids clicks.
    size_t fade = std::min(buffer.size() / 4, Frames(0.003));
    for (size_t i = 0; i < fade; ++i) {
      float g = static_cast<float>(i) / static_cast<float>(fade);
      buffer[i] *= g;
      buffer[buffer.size() - 1 - i] *= g;
    }
  }
  // Removing the offset can push samples past the limit again, so the peak is measured last and
  // the clip is scaled down if needed; quieter clips are not raised.
  float top = 0;
  for (float s : buffer) top = std::max(top, std::fabs(s));
  if (top > peak) {
    for (float& s : buffer) s *= peak / top;
  }
}

}  // namespace soundgen
