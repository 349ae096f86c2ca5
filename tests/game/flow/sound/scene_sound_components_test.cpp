/*
 * Checks the components that place sounds in a scene: on a trigger contact, on enabling, on a
 * button click and through an audio source of their own. Most tests make the component on an
 * inactive object, set its fields and then activate it, since enabling is what reads them. They
 * then call the contact handler, toggle the component or invoke an action list, and count the
 * pooled sounds that play. Frames are run to let clips end; a clip lasts between 0.2 and 0.26 s.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_components.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/resources/action_list.h"
#include "engine/resources/resource_store.h"
#include "engine/resources/template.h"
#include "game/flow/sound/scene_sound_components.h"
#include "tests/game/flow/sound/game_sound_fixture.h"

namespace {

using game::PlaySoundOnButtonClick;
using game::PlaySoundOnEnable;
using game::PlaySoundOnTriggerEnter;
using game::SoundOnEnable;

class SceneSounds : public test::GameSoundTest {
 protected:
  // An inactive object, so fields are set before the first enabling.
  template <class T>
  T* Make() {
    return engine::GameObject::Create("Sounder", nullptr, false)->AddComponent<T>();
  }
  std::vector<engine::Collider*> Colliders(int count) {
    std::vector<engine::Collider*> colliders;
    for (int i = 0; i < count; ++i) colliders.push_back(engine::GameObject::Create("Car")->AddComponent<engine::BoxCollider>());
    return colliders;
  }
  // Toggles the component alone; its object stays active throughout.
  static void Reenable(engine::Component& component) {
    component.SetEnabled(false);
    component.SetEnabled(true);
  }
};

TEST_F(SceneSounds, TriggerWithTwoSlotsPlaysTwoOfThreeCollidersAndEachOncePerEnabling) {
  auto* trigger = Make<PlaySoundOnTriggerEnter>();
  trigger->maxSoundsNumberAtOneTime = 2;
  trigger->soundsToPlay.soundPaths = {"UI/click", "Car/crash"};
  trigger->gameObject().SetActive(true);
  const auto cars = Colliders(3);

  // Two contacts take the two slots. The third finds none free and plays nothing, but is
  // remembered all the same.
  for (engine::Collider* car : cars) trigger->OnTriggerEnter(*car);
  EXPECT_EQ(PlayingCount(), 2);
  Frames(15, 0.02f);  // both clips over
  EXPECT_EQ(PlayingCount(), 0);
  for (engine::Collider* car : cars) trigger->OnTriggerEnter(*car);  // all remembered, the third too
  EXPECT_EQ(PlayingCount(), 0);

  // Enabling again forgets the colliders, so the one that stayed silent before can now play.
  Reenable(*trigger);
  trigger->OnTriggerEnter(*cars[2]);
  EXPECT_EQ(PlayingCount(), 1);
  trigger->OnTriggerEnter(*cars[2]);
  EXPECT_EQ(PlayingCount(), 1);
  // This contact takes the second slot and the next finds both busy, so the count stops at 2.
  trigger->OnTriggerEnter(*cars[0]);
  trigger->OnTriggerEnter(*cars[1]);
  EXPECT_EQ(PlayingCount(), 2);
}

TEST_F(SceneSounds, TriggerSlotFreesWhenItsClipEndsAndAtLeastOneSlotExists) {
  auto* trigger = Make<PlaySoundOnTriggerEnter>();
  // Enabling raises the 0 to 1 in the field itself, as the check below shows.
  trigger->maxSoundsNumberAtOneTime = 0;
  trigger->soundsToPlay.soundPaths = {"UI/click"};
  trigger->gameObject().SetActive(true);
  EXPECT_EQ(trigger->maxSoundsNumberAtOneTime, 1);
  const auto cars = Colliders(3);

  trigger->OnTriggerEnter(*cars[0]);
  Frames(10, 0.02f);
  trigger->OnTriggerEnter(*cars[1]);  // the slot is still busy
  EXPECT_EQ(PlayingCount(), 1);
  Frames(3, 0.02f);
  // A third collider is needed here: the second was turned away but is remembered, so it would
  // stay silent even with the slot free.
  trigger->OnTriggerEnter(*cars[2]);
  EXPECT_EQ(PlayingCount(), 1);  // the freed slot took it

  auto* silent = Make<PlaySoundOnTriggerEnter>();  // no clips: contacts play nothing
  silent->gameObject().SetActive(true);
  // Lets the first trigger's clip run out, so the count of 0 speaks for the silent trigger alone.
  Frames(15, 0.02f);
  EXPECT_NO_THROW(silent->OnTriggerEnter(*cars[0]));
  EXPECT_EQ(PlayingCount(), 0);
}

TEST_F(SceneSounds, PlaySoundOnEnableKeepsOnePlayerAcrossEnablings) {
  auto* sounder = Make<PlaySoundOnEnable>();
  sounder->sounds.soundPaths = {"UI/click"};
  sounder->gameObject().SetActive(true);
  EXPECT_EQ(PlayingCount(), 1);
  // A new player for each enabling would know nothing of the clip still sounding and would start a
  // second one.
  Reenable(*sounder);  // its clip still plays
  EXPECT_EQ(PlayingCount(), 1);
  Frames(15, 0.02f);
  Reenable(*sounder);
  EXPECT_EQ(PlayingPaths(), std::vector<std::string>{"UI/click"});
}

TEST_F(SceneSounds, AButtonsActionListPlaysTheClickSound) {
  auto* button = Make<PlaySoundOnButtonClick>();
  button->soundOnClick = "UI/click";
  button->gameObject().SetActive(true);
  engine::ActionList onClick;
  // The list binds to the operation by its name, so this fails if the component does not offer one
  // called PlaySound.
  ASSERT_TRUE(onClick.Add(*button, "PlaySound"));
  onClick.Invoke();
  // No frame passes between the clicks, so both sounds are heard at once; a click does not wait
  // for the previous clip.
  onClick.Invoke();  // each click plays
  EXPECT_EQ(PlayingPaths(), (std::vector<std::string>{"UI/click", "UI/click"}));
}

TEST_F(SceneSounds, SoundOnEnablePlaysItsSourceAndDisableStopsIt) {
  auto* sounder = Make<SoundOnEnable>();
  auto* source = sounder->gameObject().AddComponent<engine::AudioSource>();
  // Otherwise activating the object would start the source by itself, and the check would say
  // nothing about the component.
  source->SetPlayOnAwake(false);
  source->SetClip(engine::ResourceStore::Current().Load<engine::AudioClip>("Sounds/Car/crash"));
  sounder->SFX = source;
  sounder->gameObject().SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  engine::ActionList disable;
  ASSERT_TRUE(disable.Add(*sounder, "Disable"));
  disable.Invoke();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(SceneSounds, TemplatesPlaceTheComponentsWithTheirFields) {
  // The template below places an AudioSource, so that type has to be known before it is parsed.
  engine::RegisterAudioComponents();
  const auto level = engine::Template::Parse(R"({"template":{"name":"Gate","components":[
    {"type":"PlaySoundOnTriggerEnter","fields":{"maxSoundsNumberAtOneTime":3,"soundsToPlay":{"soundPaths":["Car/crash"]}}},
    {"type":"PlaySoundOnEnable","fields":{"sounds":{"soundPaths":["UI/click"]}}},
    {"type":"PlaySoundOnButtonClick","fields":{"soundOnClick":"UI/click"}},
    {"type":"AudioSource","id":"sfx"},
    {"type":"SoundOnEnable","fields":{"SFX":"sfx"}}]}})",
                                             "Test/Gate");
  ASSERT_NE(level, nullptr);
  engine::GameObject* gate = level->Instantiate();
  EXPECT_EQ(gate->GetComponent<PlaySoundOnTriggerEnter>()->maxSoundsNumberAtOneTime, 3);
  EXPECT_EQ(gate->GetComponent<PlaySoundOnTriggerEnter>()->soundsToPlay.soundPaths, std::vector<std::string>{"Car/crash"});
  EXPECT_EQ(gate->GetComponent<PlaySoundOnButtonClick>()->soundOnClick, "UI/click");
  EXPECT_EQ(gate->GetComponent<SoundOnEnable>()->SFX, gate->GetComponent<engine::AudioSource>());
  // Only one sound is pooled: the trigger and the button wait for their contact or click, and the
  // AudioSource was given no clip.
  EXPECT_EQ(PlayingPaths(), std::vector<std::string>{"UI/click"});  // PlaySoundOnEnable on its first enabling
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
