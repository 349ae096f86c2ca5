// Every generated clip, measured as shipped (read back from the generated-asset root).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip_loader.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"
#include "tests/tools/soundgen/clip_measure.h"
#include "tools/soundgen/catalogue.h"

namespace soundgen {
// Has to live in ClipSpec's namespace, where GoogleTest finds it by argument-dependent lookup.
// Failures then show the clip's path instead of raw bytes.
void PrintTo(const ClipSpec& clip, std::ostream* out) { *out << clip.path; }
}  // namespace soundgen

namespace {

using soundgen::ClipKind;
using soundgen::ClipSpec;

// About 0.89 of full scale.
constexpr double kMaxPeakDbfs = -1.0;
constexpr double kMusicLoudnessMin = -20.0, kMusicLoudnessMax = -12.0;  // RMS dBFS

// An unset variable becomes an empty string, because building a std::string from null is
// undefined.
std::string Root() {
  const char* root = std::getenv("RACE_GENERATED_ASSETS");
  return root != nullptr ? root : "";
}

// Gives the samples of all channels in one list, and the sample rate when asked for.
std::vector<float> Load(const ClipSpec& clip, int* rate = nullptr) {
  std::string error;
  engine::AudioClipPtr loaded = engine::LoadAudioClipFile(Root() + "/Sounds/" + clip.path + ".wav", clip.path, error);
  if (loaded == nullptr) {
    // The ASSERT macros need a void function, so this records the failure and hands back an empty
    // list.
    ADD_FAILURE() << error;
    return {};
  }
  if (rate != nullptr) *rate = loaded->frequency();
  // Copied because the local clip pointer ends with this function.
  return std::vector<float>(loaded->data(), loaded->data() + loaded->samples() * loaded->channels());
}

// The ordered type keeps keys in file order, which the field list comparison relies on.
nlohmann::ordered_json ReadJson(const std::string& path) {
  std::ifstream file(Root() + "/" + path);
  // With exceptions off, a missing or broken file gives a discarded value, which the callers'
  // checks then reject.
  return nlohmann::ordered_json::parse(file, nullptr, false);
}

class EveryClip : public testing::TestWithParam<ClipSpec> {};

TEST_P(EveryClip, NeitherClipsNorCarriesDc) {
  std::vector<float> samples = Load(GetParam());
  ASSERT_FALSE(samples.empty());
  EXPECT_LE(measure::PeakDbfs(samples), kMaxPeakDbfs);
  EXPECT_LT(std::fabs(measure::Mean(samples)), 0.01);
  // -30 dBFS is a peak of about 0.03.
  EXPECT_GT(measure::PeakDbfs(samples), -30.0);  // and is not silent
}

TEST_P(EveryClip, LoopsJoinWithoutAStep) {
  if (GetParam().kind == ClipKind::Effect) GTEST_SKIP() << "plays once";
  // Compares the jump from end to start with the clip's usual step between samples, so a bright
  // clip may have a bigger jump than a dull one.
  EXPECT_LT(measure::SeamStepRatio(Load(GetParam())), 4.0);
}

TEST_P(EveryClip, MusicIsLongLoudEnoughAndMoves) {
  if (GetParam().kind != ClipKind::Music) GTEST_SKIP() << "not music";
  int rate = 0;
  std::vector<float> samples = Load(GetParam(), &rate);
  EXPECT_GE(double(samples.size()) / rate, 60.0);
  double loudness = measure::RmsDbfs(samples);
  EXPECT_GE(loudness, kMusicLoudnessMin);
  EXPECT_LE(loudness, kMusicLoudnessMax);
  // Uses the default hop of half a second: a 60 s single-channel clip at 44100 Hz gives 120
  // windows, among which at least 8 different strongest bins must appear.
  measure::SpectrumMotion motion = measure::MeasureSpectrumMotion(samples, rate);
  EXPECT_GT(motion.meanFlux, 0.1);
  EXPECT_GE(motion.distinctPeaks, 8);
}

// GoogleTest allows letters, digits and underscores in these names, so `Music/menu_theme` becomes
// `Music_menu_theme`. Paths that differ only in punctuation would clash, since names must be
// unique.
INSTANTIATE_TEST_SUITE_P(Sounds, EveryClip, testing::ValuesIn(soundgen::Catalogue()), [](const auto& info) {
  std::string name = info.param.path;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
});

// The measures themselves catch what they are for.
TEST(ClipMeasures, ABrokenSeamAndASingleToneAreCaught) {
  std::vector<float> tone(44100 * 4);
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.3f * float(std::sin(2 * std::numbers::pi * 440.3 * i / 44100.0));
  // Four seconds hold 1761.2 cycles, so the last sample is near 0.28 and the first is 0. An
  // ordinary step is about 0.013 RMS, which puts the ratio near 21.
  EXPECT_GT(measure::SeamStepRatio(tone), 4.0);  // 440.3 Hz: a fifth of a cycle off at the seam
  measure::SpectrumMotion motion = measure::MeasureSpectrumMotion(tone, 44100);
  // A steady tone has nearly the same spectrum in every window, and its strongest bin stays at 41,
  // as bins are about 10.8 Hz wide.
  EXPECT_LT(motion.meanFlux, 0.1);
  EXPECT_LT(motion.distinctPeaks, 8);
}

TEST(SoundAssets, TheGameNamesExistAndTheSettingsResolveInTheMixer) {
  std::set<std::string> paths;
  for (const ClipSpec& clip : soundgen::Catalogue()) paths.insert(clip.path);
  // Written out by hand, so renaming one of these clips in the catalogue fails here.
  for (const char* needed : {"Obstacles/obs_metal", "Music/menu_theme", "Music/race_theme_1", "Engine/engine_on_low",
                             "UI/button_click", "Race/countdown_tick"})
    EXPECT_TRUE(paths.count(needed)) << needed;

  std::string error;
  auto mixer = engine::AudioMixer::FromJson(ReadJson("Sounds/MainMixer.json"), error);
  ASSERT_NE(mixer, nullptr) << error;
  nlohmann::ordered_json params = ReadJson("Sounds/SoundParams.json");
  ASSERT_TRUE(params.is_object());
  std::vector<std::string> fields;
  for (const auto& [key, value] : params.items()) fields.push_back(key);
  // Compares the order as well as the names, so moving a field in the JSON fails too.
  EXPECT_EQ(fields, (std::vector<std::string>{"musicMixTime", "fadeInCurve", "defaultSnapshot", "menuSnapshot",
                                              "inGameSnapshot", "masterVolumeParameterName", "musicVolumeParameterName",
                                              "sfxVolumeParameterName", "defaultAudioMixerGroupForSounds", "audioMixersData"}));
  for (const char* snapshot : {"defaultSnapshot", "menuSnapshot", "inGameSnapshot"})
    EXPECT_NE(mixer->FindSnapshot(params[snapshot].get<std::string>()), nullptr) << snapshot;
  // The return value is what is tested: it tells whether the mixer knows the parameter.
  for (const char* parameter : {"masterVolumeParameterName", "musicVolumeParameterName", "sfxVolumeParameterName"})
    EXPECT_TRUE(mixer->SetFloat(params[parameter].get<std::string>(), 0.0f)) << parameter;
  EXPECT_NE(mixer->FindGroup(params["defaultAudioMixerGroupForSounds"].get<std::string>()), nullptr);
  // Ties the three sources together: groups must exist in the mixer, and the sounds listed under
  // them must exist in the catalogue.
  for (const auto& map : params["audioMixersData"]) {
    EXPECT_NE(mixer->FindGroup(map["audioMixer"].get<std::string>()), nullptr);
    for (const auto& sound : map["sounds"]) EXPECT_TRUE(paths.count(sound.get<std::string>())) << sound;
  }
}

}  // namespace
