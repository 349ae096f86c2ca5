/*
 * Drives the two engine sound controllers with a fake car whose speed and throttle the tests set,
 * then reads the result from the audio sources, the engine sound and the list of playing clips.
 * The shared fixture creates the car inactive; a test attaches a controller, fills in its fields
 * and only then activates the car, because enabling sets the starting mix. One group of tests
 * checks how five looping layers blend by speed, the other how gear shifts are timed. The last
 * test leaves the fake aside and builds the real car actor from a template.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/resources/resource_store.h"
#include "engine/resources/template.h"
#include "engine/resources/template_fields.h"
#include "game/flow/sound/car_engine_sounds.h"
#include "game/race/cars/car_components.h"
#include "game/race/cars/player_car_actor.h"
#include "game/flow/sound/car_engine_sound_controller.h"
#include "game/flow/sound/layered_engine_sound_car_controller.h"
#include "tests/game/flow/sound/game_sound_fixture.h"

namespace {

// Stands in for the car actor: a speed and a throttle state the test sets.
class FakeCar : public engine::Component {
 public:
  float speed = 0.0f;
  bool accelerating = false;
  // The controllers are templates over the actor type and FakeCar shares no interface with the
  // real actor, so this method and the next are found by name alone.
  float SpeedInKmPerHour() const { return speed; }
  bool IsAccelerating() const { return accelerating; }
};

using LayeredController = game::BasicLayeredEngineSoundCarController<FakeCar>;
using LayersController = game::BasicCarEngineSoundController<FakeCar>;

class EngineSounds : public test::GameSoundTest {
 protected:
  EngineSounds() {
    // The fake's instantiation gets a registered name of its own, apart from the
    // LayeredEngineSoundCarController that the template test places. The operation makes StopShift
    // callable by name.
    engine::RegisterTemplateComponent<LayeredController>("TestLayeredEngineSound")
        .Operation("StopShift", &LayeredController::StopShift);
    car = engine::GameObject::Create("Car", nullptr, false);
    fakeCar = car->AddComponent<FakeCar>();
  }

  // The five layers on a car, all at volume 0.5 and pitch 1.5, so every move shows.
  LayersController* MakeLayers() {
    auto* controller = car->AddComponent<LayersController>();
    controller->carActor = fakeCar;
    const auto clip = engine::ResourceStore::Current().Load<engine::AudioClip>("Sounds/Music/menu");
    for (auto* layer : {&controller->layers.idleRPMSound, &controller->layers.lowRPMSound,
                        &controller->layers.mediumRPMSound, &controller->layers.highRPMSound,
                        &controller->layers.accel}) {
      // The layers are children of the inactive car, so they come alive together with the
      // controller when the car is activated.
      auto* source = engine::GameObject::Create("Layer", &car->transform())->AddComponent<engine::AudioSource>();
      // With play on awake off, a layer that is playing was started by the controller.
      source->SetPlayOnAwake(false);
      // Looping keeps the layers sounding however many frames a test runs.
      source->SetLoop(true);
      source->SetClip(clip);
      *layer = source;
    }
    return controller;
  }
  static void SetAll(game::EngineLayerMix& layers, float volume, float pitch) {
    for (auto* layer : Layers(layers)) {
      layer->SetVolume(volume);
      layer->SetPitch(pitch);
    }
  }
  // The order matters, since the tests index by it: 0 to 3 are idle, low, medium and high, and 4
  // is the acceleration layer, which has rules of its own.
  static std::array<engine::AudioSource*, 5> Layers(game::EngineLayerMix& layers) {
    return {layers.idleRPMSound.get(), layers.lowRPMSound.get(), layers.mediumRPMSound.get(),
            layers.highRPMSound.get(), layers.accel.get()};
  }

  engine::GameObject* car = nullptr;
  FakeCar* fakeCar = nullptr;
};

TEST_F(EngineSounds, EnablingStartsIdleAloneWithTheAccelPitchNearOne) {
  // A fixed seed makes the random pitches below the same on each run.
  engine::Random::Seed(7);
  auto* controller = MakeLayers();
  car->SetActive(true);
  auto layers = Layers(controller->layers);
  EXPECT_FLOAT_EQ(layers[0]->volume(), 1.0f);
  for (int i = 1; i < 5; ++i) EXPECT_FLOAT_EQ(layers[i]->volume(), 0.0f) << i;
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(layers[i]->pitch(), 1.0f) << i;
  for (auto* layer : layers) EXPECT_TRUE(layer->isPlaying());

  // The acceleration layer starts a little off 1, never near 0 (which would play silent or backwards).
  float lowest = 2.0f, highest = 0.0f;
  for (int i = 0; i < 200; ++i) {
    // Each enabling draws a new pitch for the acceleration layer, so toggling the component
    // samples the range 200 times.
    controller->SetEnabled(false);
    controller->SetEnabled(true);
    lowest = std::min(lowest, layers[4]->pitch());
    highest = std::max(highest, layers[4]->pitch());
  }
  EXPECT_GE(lowest, 0.9f);
  EXPECT_LE(highest, 1.1f);
  EXPECT_LT(highest - lowest, 0.2f + 1e-6f);
  EXPECT_GT(highest - lowest, 0.1f);  // it does vary from car to car
}

TEST_F(EngineSounds, OneStepMovesEachLayerAHundredthTowardItsSpeedBand) {
  struct Target {
    float volume, pitch;
  };
  constexpr Target kSilent{0.0f, 1.0f};
  struct Case {
    float speed;
    bool accelerating;
    std::array<Target, 4> targets;  // idle, low, medium, high; none: the layers hold
    bool holds;
    float accelVolume;
  };
  // The speeds sit on either side of the edges. Below 1, or at any speed without throttle, the
  // target is idle; exactly 1 belongs to no band and leaves the four layers as they are; above 1
  // and below 50 the low layer leads, from 50 the medium one, and at 150 the high one. The
  // acceleration layer switches on its own edge, strictly above 100.
  const std::vector<Case> cases = {
      {0.0f, true, {{{1.0f, 1.0f}, kSilent, kSilent, kSilent}}, false, 0.0f},    // standing
      {0.99f, true, {{{1.0f, 1.0f}, kSilent, kSilent, kSilent}}, false, 0.0f},
      {120.0f, false, {{{1.0f, 1.0f}, kSilent, kSilent, kSilent}}, false, 0.0f},  // coasting
      {1.0f, true, {}, true, 0.0f},                                              // exactly at idle
      {1.01f, true, {{{0.5f, 2.0f}, {1.0f, 2.0f}, kSilent, kSilent}}, false, 0.0f},
      {49.9f, true, {{{0.5f, 2.0f}, {1.0f, 2.0f}, kSilent, kSilent}}, false, 0.0f},
      {50.0f, true, {{kSilent, {0.5f, 2.0f}, {1.0f, 2.0f}, {0.5f, 1.0f}}}, false, 0.0f},
      {100.0f, true, {{kSilent, {0.5f, 2.0f}, {1.0f, 2.0f}, {0.5f, 1.0f}}}, false, 0.0f},  // accel from > 100
      {100.5f, true, {{kSilent, {0.5f, 2.0f}, {1.0f, 2.0f}, {0.5f, 1.0f}}}, false, 0.3f},
      {150.0f, true, {{kSilent, {0.0f, 2.0f}, {0.5f, 2.0f}, {1.0f, 2.0f}}}, false, 0.3f},
      {260.0f, true, {{kSilent, {0.0f, 2.0f}, {0.5f, 2.0f}, {1.0f, 2.0f}}}, false, 0.3f},
  };
  auto* controller = MakeLayers();
  car->SetActive(true);
  const auto layers = Layers(controller->layers);
  for (const Case& c : cases) {
    // Each case starts from the same mix, so its result is one step from 0.5 and 1.5 and owes
    // nothing to the case before.
    SetAll(controller->layers, 0.5f, 1.5f);
    fakeCar->speed = c.speed;
    fakeCar->accelerating = c.accelerating;
    // Called directly and without a frame, so exactly one step is taken.
    controller->UpdateSoundParameters();
    for (int i = 0; i < 4; ++i) {
      const Target expected = c.holds ? Target{0.5f, 1.5f} : c.targets[static_cast<size_t>(i)];
      const float rate = c.holds ? 0.0f : 0.01f;
      // A step covers a hundredth of the gap. Standing, the idle volume goes from 0.5 to 0.5 + 0.5
      // * 0.01 = 0.505, and its pitch from 1.5 to 1.495.
      EXPECT_NEAR(layers[i]->volume(), 0.5f + (expected.volume - 0.5f) * rate, 1e-6f) << c.speed << " layer " << i;
      EXPECT_NEAR(layers[i]->pitch(), 1.5f + (expected.pitch - 1.5f) * rate, 1e-6f) << c.speed << " layer " << i;
    }
    // The acceleration layer moves at 0.007 and does so even when the others hold. Towards 0 it
    // goes from 0.5 to 0.4965, towards 0.3 to 0.4986; its pitch heads for 1 in every case.
    EXPECT_NEAR(layers[4]->volume(), 0.5f + (c.accelVolume - 0.5f) * 0.007f, 1e-6f) << c.speed;
    EXPECT_NEAR(layers[4]->pitch(), 1.5f - 0.5f * 0.007f, 1e-6f) << c.speed;
  }
}

TEST_F(EngineSounds, EveryFrameTheLayersSettleOnTheCarsBand) {
  auto* controller = MakeLayers();
  car->SetActive(true);
  fakeCar->speed = 200.0f;
  fakeCar->accelerating = true;
  // At one step a frame, 0.99 to the power 900 leaves about 0.0001 of the gap, and the slower
  // 0.993 about 0.002, both well within the 0.01 tolerance.
  Frames(900);
  const auto layers = Layers(controller->layers);
  EXPECT_NEAR(layers[3]->volume(), 1.0f, 0.01f);
  EXPECT_NEAR(layers[3]->pitch(), 2.0f, 0.01f);
  EXPECT_NEAR(layers[0]->volume(), 0.0f, 0.01f);
  EXPECT_NEAR(layers[4]->volume(), 0.3f, 0.01f);
  fakeCar->accelerating = false;  // coasting: back to idle
  Frames(900);
  EXPECT_NEAR(layers[0]->volume(), 1.0f, 0.01f);
  EXPECT_NEAR(layers[3]->volume(), 0.0f, 0.01f);
}

class LayeredEngineSounds : public EngineSounds {
 protected:
  // The base constructor has already made the inactive car, so the controller's fields can be
  // filled before the activation at the end.
  LayeredEngineSounds() {
    engineSound = car->AddComponent<sdk::EngineSound>();
    controller = car->AddComponent<LayeredController>();
    controller->car = fakeCar;
    controller->engineSound = engineSound;
    controller->gearShiftClip = "Car/crash";
    car->SetActive(true);
  }
  int ShiftsPlaying() const {
    int count = 0;
    // Counts the clips sounding at this moment, not the shifts so far, so the number falls back to
    // 0 once a shift's clip has ended.
    for (const auto& path : PlayingPaths()) count += path == "Car/crash";
    return count;
  }

  sdk::EngineSound* engineSound = nullptr;
  LayeredController* controller = nullptr;
};

TEST_F(LayeredEngineSounds, TheEngineSoundFollowsTheCarsSpeed) {
  // The last speed is a drop from 255 to 12, which shows that the value is passed on within one
  // frame without smoothing.
  for (float speed : {0.0f, 37.5f, 120.0f, 255.0f, 12.0f}) {
    fakeCar->speed = speed;
    Frame();
    EXPECT_FLOAT_EQ(engineSound->currentRpm(), speed);  // km/h as they are
  }
  // The package's voices go to the group the settings give engine clips (the default one here).
  EXPECT_EQ(engineSound->outputAudioMixerGroup, mixer().FindGroup("World"));
}

TEST_F(LayeredEngineSounds, AcceleratingShiftsGearEveryRateWithABriefThrottleRelease) {
  fakeCar->accelerating = false;
  // Longer than the 2 s between shifts, so a clock that also ran while coasting would shift at
  // once when the throttle opens.
  Frames(150, 0.02f);  // coasting for 3 s: no shift, and the clock starts with the throttle
  EXPECT_EQ(ShiftsPlaying(), 0);
  fakeCar->accelerating = true;
  // The test presses the pedal itself; the controller is then seen to release it for the shift and
  // press it again.
  engineSound->SetGasPedalPressed(true);
  Frames(99, 0.02f);  // 1.98 s
  EXPECT_EQ(ShiftsPlaying(), 0);
  EXPECT_TRUE(engineSound->gasPedalPressed());
  // Two frames rather than one, so that rounding in the summed frame times cannot leave the clock
  // just short of 2 s.
  Frames(2, 0.02f);  // 2.02 s: shift
  EXPECT_EQ(ShiftsPlaying(), 1);
  EXPECT_FALSE(engineSound->gasPedalPressed());
  Frames(3, 0.02f);  // past the 0.05 s shift
  EXPECT_TRUE(engineSound->gasPedalPressed());
  Frames(95, 0.02f);  // 1.96 s after the first
  EXPECT_TRUE(engineSound->gasPedalPressed());
  EXPECT_EQ(ShiftsPlaying(), 0);
  // Counted from the first shift at 2.02 s the next is due at 4.02 s. These frames end at 4.06 s,
  // 0.04 s into it, so the pedal is still released; a frame more would pass the 0.05 s.
  Frames(4, 0.02f);  // the next one 2 s after it
  EXPECT_FALSE(engineSound->gasPedalPressed());
  EXPECT_EQ(ShiftsPlaying(), 1);
}

TEST_F(EngineSounds, ACarTemplateCarriesTheEngineSoundOfItsCarActor) {
  game::RegisterCarComponents();
  // The ids name components inside the template, and the car and engineSound fields refer to them.
  // Each must end up pointing at the component of the new instance.
  const auto carTemplate = engine::Template::Parse(R"({"template":{"name":"PlayerCar","components":[
    {"type":"PlayerCarActor","id":"car"},
    {"type":"EngineSound","id":"engine"},
    {"type":"LayeredEngineSoundCarController","fields":{"car":"car","engineSound":"engine",
      "gearShiftClip":"Car/crash","gearShiftRate":1.5,"gearShiftDuration":0.1}}]}})",
                                                   "Test/PlayerCar");
  ASSERT_NE(carTemplate, nullptr);
  engine::GameObject* playerCar = carTemplate->Instantiate();
  auto* controller = playerCar->GetComponent<game::LayeredEngineSoundCarController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->car, playerCar->GetComponent<game::PlayerCarActor>());
  EXPECT_EQ(controller->engineSound, playerCar->GetComponent<sdk::EngineSound>());
  // Both values differ from the 2 s and 0.05 s the shift test runs on, so a field that was not
  // read would show.
  EXPECT_FLOAT_EQ(controller->gearShiftRate, 1.5f);
  EXPECT_FLOAT_EQ(controller->gearShiftDuration, 0.1f);
  // A value other than 0 goes in first, so the 0 after the frame proves that the controller wrote
  // it.
  playerCar->GetComponent<sdk::EngineSound>()->SetCurrentRpm(99.0f);
  Frame();
  EXPECT_FLOAT_EQ(playerCar->GetComponent<sdk::EngineSound>()->currentRpm(), 0.0f);  // a car not yet set up stands
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
