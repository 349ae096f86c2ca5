// The scene scripts: the start light's lamps in countdown order, the material scrolls and colour
// cycle, the underwater fog and the animator trigger relay.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller_json.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader.h"
#include "game/data/events/event_manager.h"
#include "game/flow/scene/material_animations.h"
#include "game/flow/scene/scene_motion.h"
#include "game/flow/scene/start_traffic_light_animator.h"
#include "tests/framework/framework_test.h"

namespace {

using game::StartTrafficLightAnimator;

class SceneScriptsTest : public test::FrameworkTest {
 protected:
  // GoogleTest builds a new fixture object for each test, so this registration runs again before
  // every one of them and has to bear being repeated.
  SceneScriptsTest() { game::RegisterSceneScriptComponents(); }
};

// The light's controller as the levels ship it: idle until the countdown trigger, then one 3.5 s
// state with an event per lamp.
std::shared_ptr<engine::AnimatorController> CountdownController() {
  std::string error;
  // Event times are fractions of the state's length, not seconds: 0.3333 of 3.5 s is about 1.17 s,
  // and 1.0 is the very end at 3.5 s. The times the countdown test expects follow from these
  // values.
  auto controller = engine::AnimatorControllerFromJson(engine::Json::parse(R"({"name":"StartTrafficLight",
    "parameters":[{"name":"Countdown","type":"Trigger"}],
    "layers":[{"name":"Base","states":[
      {"name":"Idle","loop":true,"transitions":[{"to":"Countdown","conditions":[{"mode":"If","parameter":"Countdown","threshold":0}]}]},
      {"name":"Countdown","length":3.5,"events":[{"time":0.0,"function":"Red1"},{"time":0.3333,"function":"Red2"},
        {"time":0.6667,"function":"Orange"},{"time":1.0,"function":"Green"}]}]}]})"),
                                                       &error);
  // EXPECT, because an ASSERT macro returns without a value and would not compile in a function
  // that returns a pointer. On a failed parse the caller still gets the null pointer.
  EXPECT_TRUE(controller) << error;
  return controller;
}

TEST_F(SceneScriptsTest, StartLightSwitchesItsLampsInCountdownOrder) {
  // Created inactive so that the references and the controller are in place before any component
  // is first enabled.
  engine::GameObject* light = engine::GameObject::Create("StartTrafficLight", nullptr, false);
  auto* references = light->AddComponent<game::StartTrafficLightObjectReferences>();
  engine::GameObject* lamps[4];
  const char* names[4] = {"Red1", "Red2", "Orange", "Green"};
  // The lamps start switched off, so a lamp found on later was switched on by the light.
  for (int i = 0; i < 4; ++i) lamps[i] = engine::GameObject::Create(names[i], &light->transform(), false);
  references->RedLight1 = lamps[0];
  references->RedLight2 = lamps[1];
  references->Orange = lamps[2];
  references->Green = lamps[3];
  auto* animator = light->AddComponent<engine::Animator>();
  animator->SetController(CountdownController());
  light->AddComponent<StartTrafficLightAnimator>();
  light->SetActive(true);
  Frames(30, 0.05f);
  for (auto* lamp : lamps) EXPECT_FALSE(lamp->activeSelf());  // nothing before the countdown

  // The test touches neither the trigger nor the lamps from here on: the light has to turn this
  // event into the controller's Countdown trigger itself.
  game::EventManager::Instance().RaceCountdownStarted.Invoke();
  auto onCount = [&] {
    int on = 0;
    for (auto* lamp : lamps) on += lamp->activeSelf() ? 1 : 0;
    return on;
  };
  std::vector<std::pair<float, int>> switches;  // time, lamps on
  float t = 0.0f;
  int last = 0;
  // Half a second longer than the state, so the event at its very end still falls inside the loop.
  while (t < 4.0f) {
    Frame(0.05f);
    t += 0.05f;
    // Only a change in the count is recorded, with the time at the end of the frame that made it.
    // A switch can therefore be noted up to a frame late, which the 0.11 s tolerances below (two
    // frames and a little) absorb.
    if (onCount() != last) switches.push_back({t, last = onCount()});
  }
  // ASSERT, since the checks below index four entries.
  ASSERT_EQ(switches.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(lamps[i]->activeSelf()) << names[i];
  EXPECT_LT(switches[0].first, 0.2f);
  EXPECT_NEAR(switches[1].first, 3.5f / 3.0f, 0.11f);
  EXPECT_NEAR(switches[2].first, 7.0f / 3.0f, 0.11f);
  EXPECT_NEAR(switches[3].first, 3.5f, 0.11f);
}

TEST_F(SceneScriptsTest, StartLightWithoutReferencesLogsOnceAndCarriesOn) {
  engine::GameObject* light = engine::GameObject::Create("StartTrafficLight");
  auto* animator = light->AddComponent<StartTrafficLightAnimator>();
  animator->Red1();
  animator->Green();
  // Two lamp calls but one error: the missing component is reported once, and the calls return
  // normally.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("StartTrafficLightObjectReferences"));
}

TEST_F(SceneScriptsTest, TileMoveScrollsBySignedRepeatsAndCyclesTheHueBetweenItsColours) {
  engine::GameObject* object = engine::GameObject::Create("Tiles");
  auto* renderer = object->AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMaterial(std::make_shared<engine::Material>("Unlit"));
  auto* tiles = object->AddComponent<game::TileMove>();
  tiles->SpeedUV = {-0.5f, 0.0f};
  tiles->Color_1 = engine::Color{1, 0, 0, 1};
  tiles->Color_2 = engine::Color{0, 1, 0, 1};
  tiles->ChangeColorSpeed = 50.0f;
  // Start has to run before the material can be asked for, and the fields must be set before it.
  Frame();  // Start
  ASSERT_TRUE(tiles->TiledMaterial());
  // Tick takes a point in time, not a step. At 3.2 s the scroll is -0.5 * 3.2 = -1.6 repeats;
  // whole repeats are dropped but the sign is kept, giving -0.6 and not 0.4.
  tiles->Tick(3.2);
  const engine::Vector4 st = tiles->TiledMaterial()->GetVector(engine::Shader::PropertyToID("_MainTex_ST"));
  EXPECT_NEAR(st.z, -0.6f, 1e-4f);
  EXPECT_NEAR(st.w, 0.0f, 1e-6f);
  const int color = engine::Shader::PropertyToID("_BaseColor");
  auto hueAt = [&](double t) {
    tiles->Tick(t);
    float h, s, v;
    engine::Color::RGBToHSV(tiles->TiledMaterial()->GetColor(color), h, s, v);
    return h;
  };
  EXPECT_NEAR(hueAt(0.0), 0.0f, 1e-3f);
  // Red has hue 0 and green 1/3. At speed 50 the colour needs 2 s to get from the first to the
  // second, then runs back and is red again at 4 s.
  EXPECT_NEAR(hueAt(2.0), 1.0f / 3.0f, 1e-3f);
  EXPECT_NEAR(hueAt(4.0), 0.0f, 1e-3f);
}

TEST_F(SceneScriptsTest, UVScrollComesBackAfterAFullTurnAndLeavesTheSharedMaterial) {
  engine::GameObject* object = engine::GameObject::Create("Belt");
  auto* renderer = object->AddComponent<engine::MeshRenderer>();
  auto material = std::make_shared<engine::Material>("Unlit");
  const int id = engine::Shader::PropertyToID("_MainTex_ST");
  material->SetVector(id, {1, 1, 0.1f, 0});
  renderer->SetSharedMaterial(material);
  auto* scroll = object->AddComponent<game::UVScrollAnimation>();
  scroll->SetTarget(id, *renderer);
  scroll->SetScrollSpeedU(0.25f);
  // 400 steps of 0.01 s at 0.25 a second add up to one whole repeat, so the offset must wrap to
  // its starting 0.1 instead of reaching 1.1.
  for (int i = 0; i < 400; ++i) scroll->UpdateObject(0.01f);
  EXPECT_NEAR(scroll->CurrentOffset().z, 0.1f, 1e-3f);
  // The scroll goes through the renderer's property block, so other users of the shared material
  // keep their own offset.
  EXPECT_FLOAT_EQ(material->GetVector(id).z, 0.1f);
  EXPECT_TRUE(renderer->HasPropertyBlock());
}

TEST_F(SceneScriptsTest, UnderwaterFogBlendsWithDepthAndRestoresAboveWater) {
  engine::RenderSettings& settings = engine::RenderSettings::Current();
  // The settings object is shared, so known values go in before Start takes its copy of them.
  settings.fog = false;
  settings.fogColor = engine::Color{1, 1, 1, 1};
  settings.fogEndDistance = 300.0f;
  engine::GameObject* object = engine::GameObject::Create("Water");
  auto* water = object->AddComponent<game::Underwater_effect>();
  water->UnderwaterFogColor = engine::Color{0, 0, 1, 1};
  water->FogEnd = 250.0f;
  Frame();  // Start remembers the scene's fog
  // At 5 below the surface the colour is halfway from white to blue, so red drops from 1 to 0.5.
  water->ApplyForCameraHeight(-5.0f);
  EXPECT_TRUE(settings.fog);
  EXPECT_NEAR(settings.fogColor.r, 0.5f, 1e-4f);
  EXPECT_NEAR(settings.fogEndDistance, 250.0f, 1e-4f);  // 300 - 75 is nearer than allowed
  // FogEnd is the lower limit of the distance. With it out of the way the same depth gives 300 -
  // 75 = 225, reckoned from the remembered 300; starting from the 250 now in the settings would
  // give 175.
  water->FogEnd = 100.0f;
  water->ApplyForCameraHeight(-5.0f);
  EXPECT_NEAR(settings.fogEndDistance, 225.0f, 1e-4f);
  water->ApplyForCameraHeight(2.0f);
  EXPECT_FALSE(settings.fog);
  EXPECT_FLOAT_EQ(settings.fogEndDistance, 300.0f);
}

TEST_F(SceneScriptsTest, RelaySetsItsTriggerOnEveryTargetAnimator) {
  std::string error;
  auto controller = engine::AnimatorControllerFromJson(engine::Json::parse(R"({"name":"Door",
    "parameters":[{"name":"Open","type":"Trigger"}],
    "layers":[{"name":"Base","states":[{"name":"Closed","transitions":[{"to":"Opened","conditions":[{"mode":"If","parameter":"Open","threshold":0}]}]},
      {"name":"Opened"}]}]})"),
                                                       &error);
  ASSERT_TRUE(controller) << error;
  engine::GameObject* relayObject = engine::GameObject::Create("Relay");
  auto* relay = relayObject->AddComponent<game::SetAnim_trigger_by_trigger_other_anim>();
  relay->TriggerName = "Open";
  std::vector<engine::Animator*> doors;
  for (int i = 0; i < 2; ++i) {
    auto* door = engine::GameObject::Create("Door")->AddComponent<engine::Animator>();
    // Both doors share one controller, so checking each of them also shows that one door's
    // transition does not use up the other's trigger.
    door->SetController(controller);
    relay->TargetAnimator.push_back(door);
    doors.push_back(door);
  }
  relay->Action();
  // Setting the trigger changes no state by itself; the animators take the transition when they
  // next update.
  Frame();
  for (auto* door : doors) EXPECT_TRUE(door->GetCurrentAnimatorStateInfo(0).IsName("Opened"));
}

}  // namespace
