// The music: composed here from a style (tempo, key, chord progressions, an arrangement of
// sections), played by a small band (drums, bass, pad, arpeggio, lead). Every note's tail that
// runs past the end continues at the start, so each theme loops without a seam.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/random.h"
#include "tools/soundgen/catalogue.h"

namespace soundgen {
namespace {

// A run of bars with a fixed line-up of instruments. A drums value of 2 also switches the bass to
// its busier pattern.
struct Section {
  int bars;
  int progression;  // index into Style::progressions
  int drums;        // 0 none, 1 light, 2 full
  bool bass, pad, arp, lead;
};

// A section's progression must be a valid index here and each progression needs at least one
// chord, as Play indexes without checks and takes the remainder by the chord count.
struct Style {
  double bpm;
  int root;  // MIDI note of the key's tonic
  bool minor;
  std::vector<std::vector<int>> progressions;  // scale degrees of the chords, one per bar
  std::vector<Section> sections;
  Wave lead;
  bool fourOnTheFloor;
};

// Equal temperament around A4, MIDI note 69 at 440 Hz: 12 notes up doubles the frequency, so 81
// gives 880 Hz.
double Hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// Renders one theme: the constructor fixes the beat and total length, then Play writes each
// instrument into its own buffer, bar by bar, and mixes them. Instances are meant for one Play
// call, because the lead's position carries on from wherever it stopped.
class Composer {
 public:
  explicit Composer(const Style& style) : style_(style) {
    // At 128 bpm a beat is 20671.875 samples, rounded to 20672. Without rounding, the bars would
    // drift off the sample grid and the total might not match the buffer length.
    beat_ = std::round(kRate * 60.0 / style.bpm) / kRate;  // whole samples per beat: the loop is exact
    int bars = 0;
    for (const Section& s : style.sections) bars += s.bars;
    length_ = Frames(beat_ * 4 * bars);
  }

  // Drums and Lead draw from the same random generator, Drums first in each bar. Changing a drum
  // pattern therefore shifts the numbers Lead receives and alters the melody too.
  Buffer Play() {
    Buffer drums(length_), bass(length_), pad(length_), arp(length_), lead(length_);
    double barStart = 0;
    for (const Section& section : style_.sections) {
      const auto& progression = style_.progressions[section.progression];
      for (int bar = 0; bar < section.bars; ++bar) {
        // The bar count restarts with each section, so every section opens on its progression's
        // first chord; eight bars over four chords play them twice.
        int degree = progression[bar % progression.size()];
        if (section.drums > 0) Drums(drums, barStart, section.drums);
        if (section.bass) Bass(bass, barStart, degree, section.drums == 2);
        if (section.pad) Pad(pad, barStart, degree);
        if (section.arp) Arp(arp, barStart, degree);
        if (section.lead) Lead(lead, barStart, degree);
        barStart += 4 * beat_;
      }
    }
    // Each pitched part gets its own cutoff before mixing. Drums stay unfiltered here, which keeps
    // the hats, themselves high-passed at 7000 Hz, audible. The circular filtering preserves the
    // seam.
    Biquad::LowPass(700).ProcessLoop(bass);
    Biquad::LowPass(2200).ProcessLoop(pad);
    Biquad::LowPass(3500).ProcessLoop(arp);
    Biquad::LowPass(5000).ProcessLoop(lead);
    Buffer mix(length_);
    for (size_t i = 0; i < length_; ++i)
      mix[i] = 0.9f * drums[i] + 0.8f * bass[i] + 0.45f * pad[i] + 0.3f * arp[i] + 0.45f * lead[i];
    // Level comes before limiting: Finish works with absolute thresholds, and a gain applied after
    // it could lift peaks above its ceiling again.
    NormaliseRms(mix, -15.0f);
    Finish(mix, true);
    return mix;
  }

 private:
  // MIDI note of a scale degree (any integer; 7 is the tonic an octave up) in octave `octave`.
  int Note(int degree, int octave) const {
    static const int major[] = {0, 2, 4, 5, 7, 9, 11};
    static const int minor[] = {0, 2, 3, 5, 7, 8, 10};
    const int* scale = style_.minor ? minor : major;
    // Floor, not integer division, keeps negative degrees inside the table. Degree -1 gives a
    // shift of -1 and step 6; with root 60, major, octave 4 that is 60 - 12 + 11 = 59, just below
    // the tonic.
    int octaveShift = static_cast<int>(std::floor(degree / 7.0));
    int step = degree - 7 * octaveShift;
    return style_.root + 12 * (octave + octaveShift - 4) + scale[step];
  }

  // One bar on a grid of 16 sixteenths, where steps 0, 4, 8 and 12 are the beats.
  void Drums(Buffer& out, double bar, int level) {
    const double step = beat_ / 4;
    for (int s = 0; s < 16; ++s) {
      double t = bar + s * step;
      // Without four-on-the-floor the kick falls on beats 1 and 3, and the full level adds the
      // sixteenths at 7 and 10.
      bool kick = style_.fourOnTheFloor ? s % 4 == 0 : (s == 0 || s == 8 || (level == 2 && (s == 10 || s == 7)));
      if (kick)
        AddNote(out, {.start = t, .frequency = 150, .endFrequency = 45, .duration = 0.3, .amplitude = 0.9f,
                      .attack = 0.001, .decay = 0.25}, true);
      // The full level has a backbeat on beats 2 and 4; the light level keeps beat 4 alone. Each
      // hit is a noise burst with a short 190 Hz tone under it.
      if ((s == 4 || s == 12) && (level == 2 || s == 12)) {
        AddNoiseBurst(out, t, 0.2, 0.5f, 0.001, 0.13, Biquad::BandPass(1900, 0.7), true);
        AddNote(out, {.start = t, .frequency = 190, .duration = 0.12, .amplitude = 0.4f, .attack = 0.001, .decay = 0.08}, true);
      }
      // Full drums tick on every sixteenth, light drums on every eighth.
      bool hat = level == 2 ? true : s % 2 == 0;
      if (hat) {
        // The eighth between two beats (steps 2, 6, 10, 14) is twice as loud. At the full level,
        // steps 6 and 14 also decay more slowly, like a partly open hat.
        float accent = s % 4 == 2 ? 0.28f : 0.14f;
        AddNoiseBurst(out, t, 0.06, accent, 0.0005, s % 8 == 6 && level == 2 ? 0.12 : 0.035, Biquad::HighPass(7000), true);
      }
    }
  }

  void Bass(Buffer& out, double bar, int degree, bool busy) {
    const double step = beat_ / 2;
    for (int s = 0; s < 8; ++s) {
      // The busy pattern jumps between octaves on alternate eighths.
      int octave = busy && s % 2 == 1 ? 3 : 2;
      // The last eighth of a busy bar moves four scale steps up as a lead into the next bar. It is
      // an odd step, so it also sounds in the upper octave.
      int d = s == 7 && busy ? degree + 4 : degree;
      AddNote(out, {.start = bar + s * step, .frequency = Hz(Note(d, octave)), .duration = step * 0.95, .amplitude = 0.6f,
                    .wave = Wave::Saw, .attack = 0.004, .decay = step * 3, .release = 0.02}, true);
    }
  }

  // Stacks every other scale degree into a triad, so the scale itself decides whether a chord is
  // major or minor. Notes run 0.3 s past the bar and fade while the next chord swells; after the
  // last bar that tail wraps to the start.
  void Pad(Buffer& out, double bar, int degree) {
    for (int tone : {0, 2, 4})
      AddNote(out, {.start = bar, .frequency = Hz(Note(degree + tone, 4)), .duration = 4 * beat_ + 0.3, .amplitude = 0.35f,
                    .wave = Wave::Saw, .attack = 0.25, .decay = 12.0, .release = 0.4, .voices = 3, .detune = 14}, true);
  }

  // The eight-step figure climbs the triad to the octave (7) and falls back, twice a bar. Notes
  // last one and a half steps, so neighbours overlap.
  void Arp(Buffer& out, double bar, int degree) {
    const double step = beat_ / 4;
    static const int pattern[] = {0, 2, 4, 7, 4, 2, 0, 4};
    for (int s = 0; s < 16; ++s)
      AddNote(out, {.start = bar + s * step, .frequency = Hz(Note(degree + pattern[s % 8], 5)), .duration = step * 1.5,
                    .amplitude = 0.4f, .wave = Wave::Square, .attack = 0.002, .decay = step * 1.2}, true);
  }

  // A random walk over the scale, pulled to the chord's tones on the strong eighths.
  void Lead(Buffer& out, double bar, int degree) {
    const double step = beat_ / 2;
    // Position in eighths. Each pass advances by the chosen length, rest or not, so the loop ends
    // exactly at 8.
    int s = 0;
    while (s < 8) {
      int length = engine::Random::Range(0, 3) == 0 ? 1 : 2;
      // A note may not cross the bar line, where the chord can change: a length of 2 starting at
      // eighth 7 is cut to 1.
      if (s + length > 8) length = 8 - s;
      // The first eighth of a bar is not allowed to rest, so each lead bar starts on a note tied
      // to its chord.
      bool rest = s != 0 && engine::Random::Range(0, 5) == 0;
      if (!rest) {
        if (s % 4 == 0) {
          // Picks the chord tone nearest the previous note. From 4 over a chord on 3, tones 3 and
          // 5 are equally near; the strict comparison keeps the earlier one, 3.
          int best = degree;
          for (int tone : {degree, degree + 2, degree + 4, degree + 7})
            if (std::abs(tone - leadDegree_) < std::abs(best - leadDegree_)) best = tone;
          leadDegree_ = best;
        } else {
          leadDegree_ += engine::Random::Range(-2, 3);
        }
        // Holds the walk to about an octave and a half. A chord tone above the range is cut as
        // well, so 12 becomes 11.
        leadDegree_ = std::clamp(leadDegree_, 0, 11);
        double seconds = step * length;
        AddNote(out, {.start = bar + s * step, .frequency = Hz(Note(leadDegree_, 5)), .duration = seconds * 0.95,
                      .amplitude = 0.5f, .wave = style_.lead, .attack = 0.01, .decay = seconds * 4, .release = 0.03,
                      .voices = 2, .detune = 8, .vibratoHz = 5.5, .vibratoCents = 12}, true);
      }
      s += length;
    }
  }

  // A reference, not a copy: the style must outlive the composer, which is why the themes keep
  // theirs in static storage.
  const Style& style_;
  double beat_;
  size_t length_;
  // Carried across bars and through sections without a lead, so the melody resumes near where it
  // left off.
  int leadDegree_ = 4;
};

}  // namespace

// C major at 100 bpm: 32 bars of four 0.6 s beats make a loop of 76.8 s.
Buffer MenuTheme() {
  static const Style style{100, 60, false, {{0, 5, 3, 4}, {5, 3, 0, 4}},
                           {{4, 0, 0, false, true, true, false},
                            {8, 0, 1, true, true, false, true},
                            {8, 1, 2, true, true, true, true},
                            {4, 1, 0, false, true, true, false},
                            {8, 0, 2, true, true, false, true}},
                           Wave::Triangle, false};
  return Composer(style).Play();
}

// E minor at 140 bpm, where a beat is exactly 18900 samples; 40 bars last about 68.6 s.
Buffer RaceThemeOne() {
  static const Style style{140, 64, true, {{0, 5, 2, 6}, {3, 0, 6, 4}},
                           {{4, 0, 2, true, false, false, false},
                            {8, 0, 2, true, false, true, false},
                            {8, 1, 2, true, true, false, true},
                            {4, 1, 1, false, true, true, false},
                            {8, 0, 2, true, true, true, true},
                            {8, 1, 2, true, false, true, true}},
                           Wave::Saw, true};
  return Composer(style).Play();
}

// D minor, 36 bars, about 67.5 s. It runs without the four-on-the-floor kick.
Buffer RaceThemeTwo() {
  static const Style style{128, 62, true, {{0, 6, 5, 6}, {0, 3, 4, 0}},
                           {{4, 0, 1, true, true, false, false},
                            {8, 0, 2, true, false, true, true},
                            {8, 1, 2, true, true, true, false},
                            {8, 0, 2, true, true, false, true},
                            {8, 1, 1, true, true, true, true}},
                           Wave::Square, false};
  return Composer(style).Play();
}

}  // namespace soundgen
