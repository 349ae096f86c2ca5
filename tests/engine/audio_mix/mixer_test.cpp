/*
 * Checks how group volumes turn into gains: decibel conversion, multiplication down the group
 * tree, snapshots blending over time, exposed names that let code override a volume, and building
 * a mixer from JSON. The fixture makes a Master, Music, Themes chain with two snapshots. Its tests
 * set volumes through a snapshot or an exposed name, call Update to pass time, then read back from
 * the groups. Update takes its seconds as an argument, so no test waits on a real clock.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_mixer.h"

namespace {

using engine::AudioMixer;

// Members are built in declaration order, and the later ones need the earlier: Themes takes Music
// as its parent, and quiet lists both groups. A group that a snapshot leaves out stands at 0 dB in
// it, so the empty list of loud means full volume.
struct MixerFixture : testing::Test {
  AudioMixer mixer{"Main"};
  std::shared_ptr<engine::AudioMixerGroup> music = mixer.AddGroup("Music");
  std::shared_ptr<engine::AudioMixerGroup> themes = mixer.AddGroup("Themes", music.get());
  engine::AudioMixerSnapshot& loud = mixer.AddSnapshot("Loud", {});
  engine::AudioMixerSnapshot& quiet = mixer.AddSnapshot("Quiet", {{music.get(), -20.0f}, {themes.get(), -80.0f}});
  // The name reaches Music alone; Themes follows only because gains multiply through the parent.
  // ASSERT keeps the test body from running if this fails.
  void SetUp() override { ASSERT_TRUE(mixer.ExposeVolume("MusicVolume", *music)); }
};

TEST(AudioMixerDb, DecibelsToGain) {
  EXPECT_EQ(AudioMixer::DbToGain(-80.0f), 0.0f);
  EXPECT_EQ(AudioMixer::DbToGain(-200.0f), 0.0f);
  EXPECT_FLOAT_EQ(AudioMixer::DbToGain(0.0f), 1.0f);
  // 10^(-6.0206 / 20) is about 0.5, so this value serves as "half" in the tests below.
  EXPECT_NEAR(AudioMixer::DbToGain(-6.0206f), 0.5f, 1e-4);
  EXPECT_FLOAT_EQ(AudioMixer::DbToGain(40.0f), 10.0f);  // clamped to +20 dB
}

TEST_F(MixerFixture, GainsMultiplyDownTheTree) {
  // A duration of 0 applies the snapshot at once, with no Update needed.
  mixer.TransitionToSnapshot(quiet, 0.0f);
  // Clearing succeeds though no value was set; it is enough that the name is exposed. The
  // snapshot's -20 dB stays in force: 10^(-20 / 20) = 0.1.
  ASSERT_TRUE(mixer.ClearFloat("MusicVolume"));
  EXPECT_NEAR(music->gain(), 0.1f, 1e-5);
  EXPECT_EQ(themes->gain(), 0.0f);  // -80 dB is silence
  EXPECT_TRUE(mixer.SetFloat("MusicVolume", -6.0206f));
  mixer.TransitionToSnapshot(loud, 0.0f);
  // Themes itself is at 0 dB in loud, so its gain is 1 times Music's 0.5. Music keeps the value
  // set by code across the switch.
  EXPECT_NEAR(themes->gain(), 0.5f, 1e-4);
  EXPECT_FLOAT_EQ(mixer.master()->gain(), 1.0f);
}

TEST_F(MixerFixture, ACodeSetValueWinsOverSnapshotsUntilCleared) {
  ASSERT_TRUE(mixer.SetFloat("MusicVolume", -80.0f));
  mixer.TransitionToSnapshot(loud, 0.15f);
  // One second is well past the 0.15 s transition, so the snapshot has fully arrived and still
  // doesn't replace the set value.
  mixer.Update(1.0f);
  float value = 0;
  ASSERT_TRUE(mixer.GetFloat("MusicVolume", value));
  EXPECT_EQ(value, -80.0f);
  EXPECT_EQ(music->gain(), 0.0f);
  ASSERT_TRUE(mixer.ClearFloat("MusicVolume"));
  ASSERT_TRUE(mixer.GetFloat("MusicVolume", value));
  EXPECT_EQ(value, 0.0f);
}

TEST_F(MixerFixture, SnapshotTransitionIsLinearInDecibelsAndArrivesOnTime) {
  mixer.TransitionToSnapshot(quiet, 0.15f);
  // The target changes at once, while the volumes wait for Update to move them.
  EXPECT_EQ(mixer.targetSnapshot(), &quiet);
  EXPECT_FLOAT_EQ(themes->volumeDb(), 0.0f);
  mixer.Update(0.075f);
  // Half of 0.15 s gives half of the way from 0 to -80 dB. Blending gains instead would give 0.5
  // here, about -6 dB.
  EXPECT_NEAR(themes->volumeDb(), -40.0f, 1e-3);
  EXPECT_NEAR(music->volumeDb(), -10.0f, 1e-3);
  mixer.Update(0.075f);
  EXPECT_FLOAT_EQ(themes->volumeDb(), -80.0f);
  EXPECT_FLOAT_EQ(music->volumeDb(), -20.0f);
  mixer.Update(1.0f);
  EXPECT_FLOAT_EQ(music->volumeDb(), -20.0f);
  // Turning back mid-way starts from where the volumes stand.
  mixer.TransitionToSnapshot(loud, 0.2f);
  mixer.Update(0.1f);
  EXPECT_NEAR(music->volumeDb(), -10.0f, 1e-3);
}

TEST_F(MixerFixture, UnknownNamesAndForeignSnapshotsChangeNothing) {
  float value = 1;
  EXPECT_FALSE(mixer.SetFloat("Nope", -10.0f));
  EXPECT_FALSE(mixer.GetFloat("Nope", value));
  EXPECT_FALSE(mixer.ClearFloat("Nope"));
  // The name already belongs to Music, so it can't be moved to another group.
  EXPECT_FALSE(mixer.ExposeVolume("MusicVolume", *themes));
  EXPECT_EQ(mixer.AddGroup("Music"), nullptr);
  AudioMixer other("Other");
  engine::AudioMixerSnapshot& foreign = other.AddSnapshot("X", {{other.master().get(), -80.0f}});
  mixer.TransitionToSnapshot(foreign, 0.0f);
  // The first snapshot added is the target from the start, so loud is expected without any
  // transition to it.
  EXPECT_EQ(mixer.targetSnapshot(), &loud);
}

TEST(AudioMixerLifetime, GroupsOutlivingTheirMixerPassSoundUnchanged) {
  std::shared_ptr<engine::AudioMixerGroup> group;
  {
    AudioMixer mixer("Gone");
    group = mixer.AddGroup("Fx");
    mixer.AddSnapshot("Quiet", {{group.get(), -80.0f}});
    // The only snapshot is in effect as soon as it is added, which silences the group before the
    // mixer goes away.
    EXPECT_EQ(group->gain(), 0.0f);
  }
  EXPECT_EQ(group->audioMixer(), nullptr);
  EXPECT_EQ(group->gain(), 1.0f);
}

TEST(AudioMixerJson, BuildsTheTreeParametersAndSnapshots) {
  auto json = nlohmann::ordered_json::parse(R"({"name":"MainMixer",
    "groups":[{"name":"Music","parent":"Master"},{"name":"Themes","parent":"Music"}],
    "exposedParameters":[{"name":"MusicVolume","group":"Music"}],
    "snapshots":[{"name":"Default","volumes":[]},{"name":"Menu","volumes":[{"group":"Themes","volume":-6.0}]}]})");
  std::string error;
  auto mixer = AudioMixer::FromJson(json, error);
  ASSERT_NE(mixer, nullptr) << error;
  EXPECT_EQ(mixer->name(), "MainMixer");
  auto themes = mixer->FindGroup("Themes");
  ASSERT_NE(themes, nullptr);
  EXPECT_EQ(themes->parent()->name(), "Music");
  EXPECT_EQ(themes->audioMixer(), mixer.get());
  EXPECT_TRUE(mixer->SetFloat("MusicVolume", -3.0f));
  // "Default" comes first in the list, so Menu has to be chosen before its -6 dB shows.
  mixer->TransitionToSnapshot(*mixer->FindSnapshot("Menu"), 0.0f);
  EXPECT_FLOAT_EQ(themes->volumeDb(), -6.0f);
}

// The texts are all valid JSON, so parse doesn't throw and the refusal has to come from FromJson,
// as a null result with a filled error.
TEST(AudioMixerJson, WrongShapesAreRefusedWithAReason) {
  for (const char* text : {R"([])",
                           R"({"groups":[{"name":"A","parent":"Nowhere"}]})",
                           R"({"groups":[{"name":"A","parent":"Master"},{"name":"A","parent":"Master"}]})",
                           R"({"exposedParameters":[{"name":"V","group":"Nowhere"}]})",
                           R"({"snapshots":[{"name":"S","volumes":[{"group":"Nowhere","volume":0.0}]}]})",
                           R"({"snapshots":[{"name":"S","volumes":[{"group":"Master","volume":"loud"}]}]})"}) {
    std::string error;
    EXPECT_EQ(AudioMixer::FromJson(nlohmann::ordered_json::parse(text), error), nullptr) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

}  // namespace
