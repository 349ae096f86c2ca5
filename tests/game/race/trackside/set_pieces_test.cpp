/*
 * Checks cannon shots, cannons, rocket launchers, rockets, magnets and crates by running them in a
 * small live scene. A test places objects with At, sets the public fields of their components,
 * then advances time with Step for one physics step or Frames for frames of 1/60 s. Trigger and
 * collision handlers of launchers, magnets and crates are called directly, so those tests do not
 * wait for real contacts. Destruction is observed through engine::Ref, which reads null once its
 * object is gone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources/resource_store.h"
#include "engine/resources/template.h"
#include "framework/vfx/base_animation_vfx.h"
#include "framework/vfx/vfx_manager.h"
#include "game/race/trackside/bullet_cannon.h"
#include "game/race/trackside/destroy_by_collide.h"
#include "game/race/trackside/master_cannon.h"
#include "game/race/trackside/penetrator_master.h"
#include "game/race/trackside/rigidbody_magnet.h"
#include "game/race/trackside/pooled_set_piece.h"
#include "game/race/trackside/rocket_control.h"
#include "game/race/trackside/set_piece_body.h"
#include "game/race/trackside/set_piece_pools.h"
#include "game/race/trackside/set_piece_templates.h"
#include "game/race/trackside/trackside_components.h"
#include "tests/engine/resources/asset_folder.h"
#include "tests/framework/framework_test.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Gravity is off so that a body's velocity comes from the set piece under test alone. With it on,
// the 155 m/s check on a cannon shot would also measure its fall.
class SetPiecesTest : public test::FrameworkTest {
 protected:
  SetPiecesTest() {
    game::RegisterTracksideComponents();
    engine::Physics::SetGravity(Vector3::zero);
  }
  // The frame is as long as the fixed step, so one call advances physics by one step. At 0.02 s a
  // 155 m/s shot moves 3.1 m per call.
  void Step() { Frame(engine::Time::fixedDeltaTime()); }
  // The object is placed before the caller adds components, so a component that reads its position
  // while being added finds the right one.
  GameObject& At(const char* name, Vector3 position) {
    GameObject* object = GameObject::Create(name);
    object->transform().SetPosition(position);
    return *object;
  }

  test::AssetFolder assets;
};

// The aim is 30 m across and 40 m ahead, a 3-4-5 triangle 50 m long, so the expected velocity is
// (93, 0, 124). Speed and direction are checked apart: the magnitude must be 155 however far the
// aim is, and x / z must be 0.75.
TEST_F(SetPiecesTest, ACannonShotFliesAtItsAimAt155MetresASecond) {
  GameObject& aim = At("Aim", {30.0f, 0.0f, 40.0f});
  GameObject& shot = At("Shot", {0.0f, 0.0f, 0.0f});
  auto* body = shot.AddComponent<engine::Rigidbody>();
  shot.AddComponent<engine::SphereCollider>();
  auto* bullet = shot.AddComponent<game::BulletCannon>();
  // The target is given after the component was added, so the shot has to take its aim no earlier
  // than its first step.
  bullet->targetPosition = &aim.transform();
  Step();
  EXPECT_NEAR(body->velocity().Magnitude(), 155.0f, 1e-2f);
  EXPECT_NEAR(body->velocity().x / body->velocity().z, 30.0f / 40.0f, 1e-3f);
  // Its target gone, it keeps its course.
  engine::Destroy(&aim);
  // The shot's target transform no longer exists here, and the step must neither fail on it nor
  // change the speed.
  Step();
  EXPECT_NEAR(body->velocity().Magnitude(), 155.0f, 1e-2f);
}

// The same shot is fired at a wall on three layers in turn, and a burst is recognised by the
// shot's own destruction. The effect count at the end confirms that the destroyed shots also
// played their effect.
TEST_F(SetPiecesTest, AShotBurstsOnTheRoadOrACarAndFliesThroughTheRest) {
  // A burst that stays until stopped: each one takes an instance of its own.
  framework::RegisterVFXComponents();
  // The effect is registered with the VFX/ prefix, while the shot and InstanceCount name it
  // without.
  engine::Template::RegisterBuilder("VFX/TestBoom", [](GameObject& root) { root.AddComponent<framework::BaseAnimationVFX>(); });
  framework::VFXManager::CreateOnEffectsLayer();
  auto shoot = [this](const char* layer) {
    // Deeper than a shot's step (3.1 m), so the test reads the layer rule alone.
    GameObject& wall = At(layer, {0.0f, 0.0f, 10.0f});
    wall.SetLayer(engine::LayerMask::NameToLayer(layer));
    // The wall reaches from z = 6 to z = 14. The shot is at 6.2 after two steps and would be past
    // the wall at 15.5 after five, so the ten steps allowed below are enough for either result.
    wall.AddComponent<engine::BoxCollider>()->SetSize({10.0f, 10.0f, 8.0f});
    GameObject& shot = At("Shot", {0.0f, 0.0f, 0.0f});
    shot.SetLayer(engine::LayerMask::NameToLayer("CannonBullet"));
    // The body goes on before BulletCannon, which takes the Rigidbody already on its object.
    shot.AddComponent<engine::Rigidbody>();
    shot.AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
    auto* bullet = shot.AddComponent<game::BulletCannon>();
    bullet->boom = "TestBoom";
    bullet->targetPosition = &At("Aim", {0.0f, 0.0f, 100.0f}).transform();
    // A burst destroys the shot inside the loop, after which the plain reference would dangle; the
    // Ref turns null instead.
    engine::Ref<GameObject> alive = &shot;
    for (int i = 0; i < 10 && alive != nullptr; ++i) Step();
    const bool burst = alive == nullptr;
    engine::Destroy(&wall);
    if (alive != nullptr) engine::Destroy(alive.get());
    // This step lets the destruction take effect before the next layer is tried. A wall left
    // standing would be in the way of the next shot.
    Step();
    return burst;
  };
  EXPECT_TRUE(shoot("Road"));
  EXPECT_TRUE(shoot("Car"));
  EXPECT_FALSE(shoot("Default"));
  // Road and Car add one instance each and Default adds none.
  EXPECT_EQ(framework::VFXManager::Instance()->InstanceCount("TestBoom"), 2);
}

// One cannon goes through first shot, repeat, aim out of range and aim destroyed. ShotsFired keeps
// counting through all of it, so a cannon that has stopped shows as a count that stays at 2.
TEST_F(SetPiecesTest, ACannonFiresWhileItsAimIsInRangeAndStopsWhenTheAimIsGone) {
  engine::Template::RegisterBuilder("Test/Bullet", [](GameObject& root) {
    root.AddComponent<game::BulletCannon>();
    root.AddComponent<game::PooledSetPiece>();
  });
  // The object stays inactive until objectsInPoolData is filled, so the pools see their complete
  // data when they are activated.
  GameObject& pools = *GameObject::Create("SetPieces", nullptr, false);
  game::SetPiecePoolEntry bullets;
  bullets.m_Prefab = "Test/Bullet";
  bullets.m_StartCount = 2;
  pools.AddComponent<game::SetPiecePools>()->objectsInPoolData = {bullets};
  pools.SetActive(true);
  // Seen from the cannon 5 m up, the aim is sqrt(25 + 2500) = 50.2 m away, inside the fireDistance
  // of 60. Moved to z = 100 later, it is 100.1 m away and outside.
  GameObject& aim = At("Aim", {0.0f, 0.0f, 50.0f});
  GameObject& cannonObject = At("Cannon", {0.0f, 5.0f, 0.0f});
  auto* cannon = cannonObject.AddComponent<game::MasterCannon>();
  cannon->aimPosition = &aim.transform();
  cannon->cannonLook = &cannonObject.transform();
  cannon->spawnBullet = &cannonObject.transform();
  cannon->bullet = "Test/Bullet";
  cannon->fireRatePublic = 0.5f;
  cannon->fireDistance = 60.0f;
  // Three frames are 0.05 s, a tenth of the period, so the first shot must come at once and not
  // after a full period.
  Frames(3);
  ASSERT_EQ(cannon->ShotsFired(), 1);
  EXPECT_TRUE(cannon->isFireOn);
  Frames(30);  // 0.5 s more
  // 33 frames make 0.55 s, past the second shot at about 0.5 s and well short of a third at about
  // 1 s.
  EXPECT_EQ(cannon->ShotsFired(), 2);
  // Out of range: no more shots.
  aim.transform().SetPosition({0.0f, 0.0f, 100.0f});
  // One second spans two periods, so a cannon that was still firing would raise the count.
  Frames(60);
  EXPECT_FALSE(cannon->isFireOn);
  EXPECT_EQ(cannon->ShotsFired(), 2);
  // Its aim point gone: it stops itself.
  aim.transform().SetPosition({0.0f, 0.0f, 50.0f});
  // The aim was put back in range first; otherwise the range rule alone could explain the missing
  // shots.
  engine::Destroy(&aim);
  Frames(60);
  EXPECT_EQ(cannon->ShotsFired(), 2);
  EXPECT_FALSE(cannon->enabled());
  // Disabling the component is not enough: the repeating call has to be cancelled too.
  EXPECT_FALSE(cannon->IsInvoking("StartFire"));

  // A period of 0 is refused with a log line, not fired every frame.
  auto* still = At("Still", {}).AddComponent<game::MasterCannon>();
  still->fireRatePublic = 0.0f;
  Frames(2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "fire rate 0 s is not above 0"));
  EXPECT_FALSE(still->IsInvoking("StartFire"));
}

// The car's stay in the trigger is fed to the launcher by hand, so the launcher needs no collider
// and the car can stand 30 m away.
class PenetratorTest : public SetPiecesTest {
 protected:
  // Charges and rockets are separate arguments so that a test can make them disagree. The rockets
  // are children of the launcher's object and are destroyed along with it.
  game::PenetratorMaster& Launcher(int charges, int rockets) {
    GameObject& master = At("Launcher", {});
    auto* launcher = master.AddComponent<game::PenetratorMaster>();
    launcher->Charges = charges;
    launcher->targetName = "Player";
    launcher->MasterObject = &master;
    for (int i = 0; i < rockets; ++i) {
      GameObject* rocketObject = GameObject::Create("Rocket", &master.transform());
      auto* rocket = rocketObject->AddComponent<game::RocketControl>();
      // At 10 m/s the 30 m to the car take about 3 s, so the first rocket is still flying, and
      // still counted by Launched, when the test looks 0.4 s in.
      rocket->Speed = 10.0f;
      launcher->Rocket.emplace_back(rocket);
    }
    return *launcher;
  }
  engine::Collider& Target() {
    GameObject& car = At("Car", {0.0f, 0.0f, 30.0f});
    // The tag has to equal the targetName set in Launcher.
    car.SetTag("Player");
    return *car.AddComponent<engine::BoxCollider>();
  }
  // The car stays in the trigger for `seconds`: one stay per physics step.
  void Stay(game::PenetratorMaster& master, engine::Collider& car, float seconds) {
    // The launcher can destroy itself during the loop. From then on the calls are skipped, but the
    // steps go on, so the full time passes in either case.
    const engine::Ref<game::PenetratorMaster> launcher = &master;
    // Adding 0.5 rounds to the nearest step: 0.4 / 0.02 could come out just under 20 and would
    // otherwise be cut to 19.
    const int steps = static_cast<int>(seconds / engine::Time::fixedDeltaTime() + 0.5f);
    for (int i = 0; i < steps; ++i) {
      if (launcher != nullptr) launcher->OnTriggerStay(car);
      Step();
    }
  }
  static int Launched(const game::PenetratorMaster& launcher) {
    int launched = 0;
    // A destroyed rocket leaves a null slot and drops out, so the result is the number of launched
    // rockets that still exist, not the number ever fired.
    for (const auto& rocket : launcher.Rocket) launched += rocket != nullptr && rocket->Launched ? 1 : 0;
    return launched;
  }
};

// Shots fall at about 0, 0.5, 1 and 1.5 s. The first stay ends at 0.4 s, after one of them, and
// the second at 1.7 s, after all four.
TEST_F(PenetratorTest, FiresItsFourRocketsHalfASecondApartThenBreaks) {
  game::PenetratorMaster& launcher = Launcher(4, 4);
  engine::Collider& car = Target();
  engine::Ref<GameObject> master = &launcher.gameObject();
  Stay(launcher, car, 0.4f);
  EXPECT_EQ(launcher.Charges, 3);
  EXPECT_EQ(Launched(launcher), 1);  // the first, 0.33 s after its shot
  Stay(launcher, car, 1.3f);
  EXPECT_EQ(launcher.Charges, 0);
  EXPECT_TRUE(launcher.Deactivated);
  // The last one went out from the first rocket slot; 1 s after it breaks, 1.1 s later it is gone.
  Stay(launcher, car, 1.0f);
  // This is 2.7 s in: the launcher broke at about 2.5 s and is due to go at about 3.6 s. The next
  // stay ends at 4 s, past that.
  EXPECT_NE(master, nullptr);
  Stay(launcher, car, 1.3f);
  EXPECT_EQ(master, nullptr);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Charges"));
}

// The pairs cover no charges, a negative number and more charges than rockets. A refused launcher
// must keep its Charges as they were, start no cooldown and launch nothing.
TEST_F(PenetratorTest, ChargesThatDoNotMatchItsRocketsAreRefusedAndLoggedOnce) {
  for (const auto& [charges, rockets] : {std::pair{0, 4}, std::pair{-1, 4}, std::pair{5, 4}}) {
    log.Clear();
    game::PenetratorMaster& launcher = Launcher(charges, rockets);
    engine::Collider& car = Target();
    // One second is 50 stays, yet a single error is expected from them. The log is cleared at the
    // top of the round, so the count belongs to this launcher alone.
    Stay(launcher, car, 1.0f);
    EXPECT_EQ(launcher.Charges, charges);
    EXPECT_FALSE(launcher.Cooldown);
    EXPECT_EQ(Launched(launcher), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << charges;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "holds its fire")) << charges;
    engine::Destroy(&launcher.gameObject());
    engine::Destroy(&car.gameObject());
  }
}

TEST_F(SetPiecesTest, ARocketHomesInFromAboveAndBurstsWhenItsTargetIsGone) {
  GameObject& target = At("Car", {0.0f, 0.0f, 100.0f});
  auto* rocket = At("Rocket", {}).AddComponent<game::RocketControl>();
  rocket->Speed = 30.0f;
  engine::Ref<GameObject> rocketObject = &rocket->gameObject();
  rocket->LaunchRocket(target.transform());
  Frames(19);  // 0.32 s: not yet
  EXPECT_FALSE(rocket->Launched);
  // 21 frames are 0.35 s, so the two checks enclose a launch delay of about 0.33 s.
  Frames(2);
  ASSERT_TRUE(rocket->Launched);
  // 80 frames are 1.33 s, or about 40 m of path at 30 m/s. Part of that goes into height, hence
  // the bound of 30 m, and the target at 100 m is not reached yet.
  Frames(80);
  EXPECT_FLOAT_EQ(rocket->HeightProjection, 0.25f);
  EXPECT_GT(rocket->transform().position().z, 30.0f);
  engine::Destroy(&target);
  Frames(2);
  EXPECT_EQ(rocketObject, nullptr);
}

// A hit from the right tag starts a wait of about 1 s, and the object goes only if no other tag
// has hit it by the end.
TEST_F(SetPiecesTest, NothingIsDestroyedWhenAnotherCollisionCameInBetween) {
  auto collisionWith = [this](const char* tag) {
    GameObject& other = At("Other", {});
    other.SetTag(tag);
    // Just the collider is filled in, which is enough for the other object's tag to be read.
    engine::Collision collision;
    collision.collider = other.AddComponent<engine::BoxCollider>();
    return collision;
  };
  auto* kept = At("Kept", {}).AddComponent<game::Destroy_by_Collide>();
  kept->collider_tagname = "Player";
  engine::Ref<GameObject> keptObject = &kept->gameObject();
  kept->OnCollisionEnter(collisionWith("Player"));
  Frames(30);
  // This hit comes 0.5 s into the wait. The frames after it run to 1.5 s, well past the moment of
  // destruction.
  kept->OnCollisionEnter(collisionWith("Untagged"));
  Frames(60);
  EXPECT_NE(keptObject, nullptr);

  // The counterpart: the same first hit with nothing after it destroys the object within 62
  // frames, or 1.03 s. Without this half the test would also pass if nothing were ever destroyed.
  auto* gone = At("Gone", {}).AddComponent<game::Destroy_by_Collide>();
  gone->collider_tagname = "Player";
  engine::Ref<GameObject> goneObject = &gone->gameObject();
  gone->OnCollisionEnter(collisionWith("Player"));
  Frames(62);
  EXPECT_EQ(goneObject, nullptr);
}

// The spin must repeat for a given race seed. Reseeding the cosmetic stream between two catches
// shows that its state has no part in the result.
TEST_F(SetPiecesTest, TheMagnetsSpinComesFromTheRaceStream) {
  auto spinAfterCatch = [this](uint32_t seed) {
    // Seeding comes before the magnet exists, so a draw made at any point from its creation to the
    // catch is repeatable.
    engine::Random::Seed(seed);
    auto* magnet = At("Magnet", {}).AddComponent<game::SC_RigidbodyMagnet>();
    GameObject& crate = At("Crate", {0.0f, 0.0f, 3.0f});
    crate.AddComponent<engine::Rigidbody>();
    magnet->OnTriggerEnter(*crate.AddComponent<engine::BoxCollider>());
    EXPECT_EQ(magnet->CaughtRigidbodies().size(), 1u);
    return magnet->m_EulerAngleVelocity;
  };
  const Vector3 first = spinAfterCatch(7);
  engine::Random::Cosmetic().Seed(99);
  const Vector3 again = spinAfterCatch(7);
  EXPECT_EQ(first.x, again.x);
  EXPECT_EQ(first.z, again.z);
  // The y part is the same for any draw; x is random within 165 either way.
  EXPECT_EQ(first.y, 255.0f);
  EXPECT_LE(std::abs(first.x), 165.0f);
}

TEST_F(SetPiecesTest, TheMagnetCatchesLooseBodiesButNoRacingCar) {
  // Only the player's car is tagged; an opponent is known by its layers.
  auto* magnet = At("Magnet", {}).AddComponent<game::SC_RigidbodyMagnet>();
  struct Case {
    const char* layer;
    bool caught;
  };
  for (const Case& c : {Case{"Car", false}, Case{"CarTrigger", false}, Case{"Obstacle", true}}) {
    SCOPED_TRACE(c.layer);
    GameObject& object = At("Thing", {0.0f, 0.0f, 2.0f});
    object.SetLayer(engine::LayerMask::NameToLayer(c.layer));
    object.AddComponent<engine::Rigidbody>();
    engine::Ref<GameObject> kept = &object;
    // One magnet serves all the cases, so a catch is measured as the change in its count.
    const int before = magnet->CaughtCount();
    magnet->OnTriggerEnter(*object.AddComponent<engine::BoxCollider>());
    EXPECT_EQ(magnet->CaughtCount() - before, c.caught ? 1 : 0);
    Frames(160);  // past the caught lifetime
    // Caught objects are destroyed when their time runs out, while refused ones must still exist
    // after 160 frames, or 2.7 s.
    EXPECT_EQ(kept == nullptr, c.caught);
  }
}

// A case sets just the fields it is about, and the expected values are read back from the same
// shape, so fields left at their defaults are checked as well. A radius above 0 selects a sphere;
// otherwise the size makes a box.
TEST_F(SetPiecesTest, ASetPieceBodyBuildsTheBodyAndColliderItsDataAsks) {
  using Body = game::SetPieceBodyShape::EBody;
  struct Case {
    const char* name;
    game::SetPieceBodyShape shape;
  };
  game::SetPieceBodyShape range;
  range.size = {6.0f, 4.0f, 6.0f};
  range.isTrigger = true;
  game::SetPieceBodyShape ice;
  ice.body = Body::Kinematic;
  ice.mass = 100.0f;
  game::SetPieceBodyShape shot;
  shot.radius = 0.35f;
  shot.body = Body::Dynamic;
  shot.useGravity = false;
  shot.continuous = true;
  for (const Case& c : {Case{"static trigger box", range}, Case{"kinematic box", ice}, Case{"dynamic sphere", shot}}) {
    SCOPED_TRACE(c.name);
    GameObject& object = At(c.name, {});
    c.shape.Build(object);
    auto* body = object.GetComponent<engine::Rigidbody>();
    ASSERT_EQ(body != nullptr, c.shape.body != Body::None);
    if (body != nullptr) {
      EXPECT_EQ(body->isKinematic(), c.shape.body == Body::Kinematic);
      EXPECT_EQ(body->mass(), c.shape.mass);
      EXPECT_EQ(body->useGravity(), c.shape.useGravity);
      EXPECT_EQ(body->collisionDetectionMode() == engine::CollisionDetectionMode::Continuous, c.shape.continuous);
    }
    if (c.shape.radius > 0.0f) {
      auto* sphere = object.GetComponent<engine::SphereCollider>();
      ASSERT_NE(nullptr, sphere);
      EXPECT_EQ(sphere->radius(), c.shape.radius);
    } else {
      auto* box = object.GetComponent<engine::BoxCollider>();
      ASSERT_NE(nullptr, box);
      EXPECT_EQ(box->size(), c.shape.size);
      EXPECT_EQ(box->isTrigger(), c.shape.isTrigger);
    }
  }
}

// Loads the two templates by their constants and looks at fresh instances without running a frame.
// The pointers are asserted before use because a failed load or lookup would otherwise crash the
// whole run.
TEST_F(SetPiecesTest, TheRaceTemplatesBuildAShotThatBurstsAndACrateThatGoes) {
  engine::TemplateHandle bullet = engine::ResourceStore::Current().Load<engine::Template>(game::kCannonBulletTemplate);
  ASSERT_NE(nullptr, bullet);
  GameObject* shot = bullet->Instantiate({}, engine::Quaternion::identity, nullptr);
  EXPECT_EQ(shot->layer(), engine::LayerMask::NameToLayer("CannonBullet"));
  auto* cannonBullet = shot->GetComponent<game::BulletCannon>();
  ASSERT_NE(nullptr, cannonBullet);
  EXPECT_EQ(cannonBullet->bulletRb, shot->GetComponent<engine::Rigidbody>()) << "it takes the body built before it";
  EXPECT_EQ(cannonBullet->bulletRb->collisionDetectionMode(), engine::CollisionDetectionMode::Continuous);
  EXPECT_EQ("Explosion", cannonBullet->boom);
  EXPECT_NE(nullptr, shot->GetComponent<game::PooledSetPiece>()) << "made for the level's pools";
  EXPECT_NE(nullptr, shot->GetComponent<engine::MeshFilter>());

  engine::TemplateHandle crate = engine::ResourceStore::Current().Load<engine::Template>(game::kFallingCrateTemplate);
  ASSERT_NE(nullptr, crate);
  GameObject* box = crate->Instantiate({}, engine::Quaternion::identity, nullptr);
  ASSERT_NE(nullptr, box->GetComponent<engine::Rigidbody>());
  // A kinematic crate would not fall, so its body has to be a dynamic one.
  EXPECT_FALSE(box->GetComponent<engine::Rigidbody>()->isKinematic());
  ASSERT_NE(nullptr, box->GetComponent<game::Destroy_by_Collide>()) << "a crate that lands somewhere does not stay";
  EXPECT_NE(nullptr, box->GetComponent<game::PooledSetPiece>());
}

}  // namespace
