/*
 * Drives the particle, trail and neon handlers directly through ApplySpeed and
 * ApplyHeightAboveRoad, and through whole frames where the handler must find the speed itself.
 * Effects are created on objects of their own and put into the handlers' lists by hand, so no body
 * swap is involved. The car built by MakeCar never moves, so a frame amounts to applying a speed
 * of zero.
 */
#include <gtest/gtest.h>

#include "game/race/cars/player_car_actor.h"
#include "tests/game/flow/car_look/car_look_fixture.h"

namespace {

class CarSpeedLookTest : public test::CarLookTest {
 protected:
  // Play on awake is switched off so that the starting state is exactly what the argument says.
  // The system joins the handler's list after the one already there, which fixes the order for the
  // test with a destroyed entry.
  engine::ParticleSystem* AddSparks(bool emitting) {
    auto* system = engine::GameObject::Create("Sparks")->AddComponent<engine::ParticleSystem>();
    system->main().playOnAwake = false;
    if (emitting) system->Play();
    particles->Particles.emplace_back(system);
    return system;
  }
};

// One step of the handler: the speed and the side of the threshold that plays, with the emission
// before and after.
struct ThresholdCase {
  float speed;
  bool playWhenAbove;
  bool emittingBefore;
  bool emittingAfter;
};

class ParticlesThresholdTest : public CarSpeedLookTest, public testing::WithParamInterface<ThresholdCase> {};

TEST_P(ParticlesThresholdTest, EffectsRunOnlyStrictlyPastTheThreshold) {
  const ThresholdCase& c = GetParam();
  MakeCar();
  // The threshold itself is left at the handler's default, which the rows take to be 100.
  particles->playWhenAbove = c.playWhenAbove;
  engine::ParticleSystem* sparks = AddSparks(c.emittingBefore);
  particles->ApplySpeed(c.speed);
  EXPECT_EQ(sparks->isEmitting(), c.emittingAfter);
}

// Rows with the same state before and after guard against a plain toggle: at 100.1 a running
// effect must keep running. At exactly 100 neither direction plays.
INSTANTIATE_TEST_SUITE_P(
    DefaultThreshold, ParticlesThresholdTest,
    testing::Values(ThresholdCase{100.0f, true, false, false},   // 100 is not above 100
                    ThresholdCase{100.0f, true, true, false},
                    ThresholdCase{100.1f, true, false, true},
                    ThresholdCase{100.1f, true, true, true},
                    ThresholdCase{100.0f, false, true, false},   // nor below it
                    ThresholdCase{99.9f, false, false, true}));

TEST_F(CarSpeedLookTest, AStoppedEffectLetsItsParticlesLiveOutAndStartsAgainAboveTheThreshold) {
  MakeCar();
  engine::ParticleSystem* sparks = AddSparks(true);
  // Living particles separate stopping from clearing: all 5 must survive the stop, and they must
  // not keep the effect from starting again.
  sparks->Emit(5);
  particles->ApplySpeed(50.0f);
  EXPECT_FALSE(sparks->isEmitting());
  EXPECT_EQ(sparks->particleCount(), 5);
  particles->ApplySpeed(150.0f);  // back above while the old particles still live
  EXPECT_TRUE(sparks->isEmitting());
}

TEST_F(CarSpeedLookTest, DestroyedEffectsAndTrailsAreSkipped) {
  MakeCar();
  engine::ParticleSystem* gone = AddSparks(false);
  engine::ParticleSystem* sparks = AddSparks(false);
  // The dead entry stands first in the list, so the handler has to pass over it to reach the
  // living one.
  engine::Destroy(&gone->gameObject());
  particles->ApplySpeed(150.0f);
  EXPECT_TRUE(sparks->isEmitting());

  auto* oldTrail = engine::GameObject::Create("Old")->AddComponent<engine::TrailRenderer>();
  auto* trail = engine::GameObject::Create("Trail")->AddComponent<engine::TrailRenderer>();
  trails->Trails = {oldTrail, trail};
  // Here only the component is destroyed and its object stays, unlike the particle system above.
  engine::Destroy(oldTrail);
  trails->ApplySpeed(100.0f);
  // 100 km/h is half of the 200 km/h at which the curve ends, hence the value at 0.5.
  EXPECT_FLOAT_EQ(trail->time(), trails->timeToSpeedCurve.Evaluate(0.5f));
}

TEST_F(CarSpeedLookTest, AStandingCarSwitchesItsEffectsOffAfterTheFrame) {
  MakeCar();
  engine::ParticleSystem* sparks = AddSparks(true);
  // No speed is applied by hand: the frame reads it from the car, and zero is below the threshold.
  Frame();
  EXPECT_EQ(particles->car.get(), car);  // taken from the parent when created
  EXPECT_FALSE(sparks->isEmitting());
}

TEST_F(CarSpeedLookTest, AHandlerFollowingThePlayersCarWaitsForOne) {
  MakeCar();
  particles->playerCar = true;
  // Without this the handler would still have a car to follow, and the wait for the player's car
  // would not be tested.
  particles->car = nullptr;
  engine::ParticleSystem* sparks = AddSparks(true);
  Frame();
  EXPECT_TRUE(sparks->isEmitting()) << "no player car yet: nothing changes";

  engine::GameObject::Create("PlayerCar")->AddComponent<game::PlayerCarActor>()->MakeCurrent();
  Frame();
  EXPECT_FALSE(sparks->isEmitting()) << "the standing player car is below the threshold";
}

TEST_F(CarSpeedLookTest, TrailLifetimeFollowsTheSpeedUpToMaxSpeed) {
  MakeCar();
  // The curve runs over speed divided by the maximum of 200: 100 km/h gives 0.1 + 0.4 * 0.5 = 0.3,
  // and 250 is held at the end value 0.5.
  trails->timeToSpeedCurve = engine::AnimationCurve::Linear(0.0f, 0.1f, 1.0f, 0.5f);
  auto* trail = engine::GameObject::Create("Trail")->AddComponent<engine::TrailRenderer>();
  trails->Trails.emplace_back(trail);
  for (auto [speed, lifetime] : {std::pair{0.0f, 0.1f}, {100.0f, 0.3f}, {200.0f, 0.5f}, {250.0f, 0.5f}}) {
    trails->ApplySpeed(speed);
    EXPECT_FLOAT_EQ(trail->time(), lifetime) << speed << " km/h";
  }
  // The last applied speed left the lifetime at 0.5, so 0.1 afterwards shows that the frame itself
  // updated it.
  Frame();
  EXPECT_EQ(trails->car.get(), car);
  EXPECT_FLOAT_EQ(trail->time(), 0.1f);  // the standing car, after the frame
}

TEST_F(CarSpeedLookTest, TheNeonFadesFromItsOwnAlphaByHeight) {
  MakeCar();
  neon->heightToAlphaCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.25f);
  auto* renderer = engine::GameObject::Create("Glow")->AddComponent<engine::MeshRenderer>();
  auto material = std::make_shared<engine::Material>("Transparent");
  material->SetColor({0.2f, 0.9f, 1.0f, 0.8f});
  renderer->SetSharedMaterial(material);
  neon->SetNeonRend(renderer);
  // The alpha is taken from the material when the renderer is handed over, and later fades are
  // measured from it.
  ASSERT_FLOAT_EQ(neon->OnGroundAlpha(), 0.8f);

  // At 0.5 m the curve gives 0.625, so alpha is 0.8 * 0.625 = 0.5. Heights outside 0 to 1 are held
  // at the ends. The return to 0.8 in the last row shows that fades do not build on each other.
  for (auto [height, alpha] : {std::pair{0.0f, 0.8f}, {0.5f, 0.8f * 0.625f}, {1.0f, 0.2f}, {3.0f, 0.2f}, {-0.2f, 0.8f}}) {
    neon->ApplyHeightAboveRoad(height);
    // The material is fetched anew each time, because the handler fades one of the renderer's own
    // and leaves the original alone.
    const engine::Color color = renderer->sharedMaterial()->color();
    EXPECT_FLOAT_EQ(color.a, alpha) << height << " m";
    EXPECT_FLOAT_EQ(color.r, 0.2f);
    EXPECT_FLOAT_EQ(color.g, 0.9f);
    EXPECT_FLOAT_EQ(color.b, 1.0f);
  }
  EXPECT_FLOAT_EQ(material->color().a, 0.8f) << "the shared material keeps its alpha";
}

TEST_F(CarSpeedLookTest, ANeonWithoutARendererOrMaterialStaysDark) {
  MakeCar();
  neon->ApplyHeightAboveRoad(0.0f);
  // A negative value marks that no alpha has been read; it stays so both without a renderer and
  // with one that has no material.
  EXPECT_FLOAT_EQ(neon->OnGroundAlpha(), -1.0f);
  neon->SetNeonRend(engine::GameObject::Create("Glow")->AddComponent<engine::MeshRenderer>());
  neon->ApplyHeightAboveRoad(0.0f);
  EXPECT_FLOAT_EQ(neon->OnGroundAlpha(), -1.0f);
}

}  // namespace
