/*
 * Exercises CarVisualConfigurator on the fixture's car: swapping body, tyres and neon, painting
 * the body, and the difference between a racing car and a preview. A swap happens within the call,
 * as does the wiring of trigger, bounds, trails and particles, while the centre of mass and the
 * rigid body follow in a later step of the frame. Tests therefore check once before Frame() and
 * again after it. The cases between those two moments, such as a second swap or a destroyed car,
 * decide whether that pending step may still act.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/game/flow/car_look/car_look_fixture.h"

namespace {

using engine::Vector3;

// Compared by component with a tolerance, since positions pass through parent transforms and pick
// up rounding errors.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

game::CarTire Tire(const char* prefab) {
  game::CarTire tire;
  tire.tirePrefab = prefab;
  return tire;
}

game::CarNeon Neon(const char* prefab) {
  game::CarNeon neon;
  neon.neonPrefab = prefab;
  return neon;
}

class CarVisualConfiguratorTest : public test::CarLookTest {};

TEST_F(CarVisualConfiguratorTest, ANewPieceTakesTheOldOnesParentAndLocalPoseAndTheOldOneGoes) {
  MakeCar();
  engine::GameObject* oldTire = configurator->tireBackRight.get();
  engine::Transform* wheel = oldTire->transform().parent();
  // Rotation and scale differ from the defaults, so a new tyre that took over the position alone
  // would fail.
  oldTire->transform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
  oldTire->transform().SetLocalScale({-1.0f, 1.0f, 1.0f});  // a mirrored right-hand tyre

  configurator->ApplyTire(Tire("CarTires/Tire_03"));

  // The configurator's reference must be read again after the swap; the old pointer now serves
  // only for comparison and for asking whether its object was destroyed.
  engine::GameObject* tire = configurator->tireBackRight.get();
  ASSERT_NE(tire, nullptr);
  EXPECT_NE(tire, oldTire);
  EXPECT_TRUE(oldTire->destroyed());
  EXPECT_EQ(tire->transform().parent(), wheel);
  ExpectNear(tire->transform().localPosition(), {0.0f, -0.05f, 0.0f});
  EXPECT_EQ(tire->transform().localRotation(), engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
  ExpectNear(tire->transform().localScale(), {-1.0f, 1.0f, 1.0f});
  EXPECT_NE(tire->GetComponent<engine::MeshRenderer>(), nullptr);
}

TEST_F(CarVisualConfiguratorTest, TyresAreReplacedInTheirOwnWheelsAndTheWheelVisualsMoveTheNewOnes) {
  MakeCar();
  configurator->ApplyTire(Tire("CarTires/Tire_01"));
  const engine::Ref<engine::GameObject>* tires[] = {&configurator->tireForwardLeft, &configurator->tireForwardRight,
                                                    &configurator->tireBackLeft, &configurator->tireBackRight};
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(*tires[i]) << i;
    // The parent is checked for each wheel, so tyres swapped between wheels would be noticed even
    // though all four come from one template.
    EXPECT_EQ((*tires[i])->transform().parent(), &wheelVisuals[i]->transform()) << i;
    EXPECT_EQ(wheelVisuals[i]->wheelModel.get(), &(*tires[i])->transform()) << i;
  }
  // The wheel visual now moves the new tyre to the wheel's pose: it starts at height 0.3 - 0.05 =
  // 0.25 and must end at the wheel's 0.3.
  Frame();
  // Resting on a wheel with no body, the wheel's pose is its object's own.
  for (int i = 0; i < 4; ++i) ExpectNear((*tires[i])->transform().position(), wheelVisuals[i]->transform().position());
}

TEST_F(CarVisualConfiguratorTest, APreviewCarsTyresLeaveTheWheelVisualsAlone) {
  MakeCar(/*visualOnly=*/true);
  configurator->ApplyTire(Tire("CarTires/Tire_02"));
  // The visuals were not linked to the new tyres, so their references still name destroyed objects
  // and test as false.
  for (sdk::WheelVisual* visual : wheelVisuals) EXPECT_FALSE(visual->wheelModel);  // the old tyre, destroyed
}

TEST_F(CarVisualConfiguratorTest, AMissingTemplateKeepsTheOldPieceAndIsLogged) {
  MakeCar();
  engine::GameObject* oldTire = configurator->tireForwardLeft.get();
  engine::GameObject* oldBody = configurator->carBody.get();

  // A failed load must be noticed before the old piece is destroyed, otherwise the car would be
  // left with a hole. Tyre and body are both tried.
  configurator->ApplyTire(Tire("CarTires/NoSuchTire"));
  configurator->SetCar(Tier("NoSuchBody"));

  EXPECT_EQ(configurator->tireForwardLeft.get(), oldTire);
  EXPECT_EQ(configurator->carBody.get(), oldBody);
  EXPECT_TRUE(log.Contains("Car look template \"CarTires/NoSuchTire\" is missing; the old piece stays."));
  EXPECT_TRUE(log.Contains("Car look template \"CarBody/NoSuchBody\" is missing; the old piece stays."));
}

TEST_F(CarVisualConfiguratorTest, ARacingBodyIsWiredAtOnceAndTheRigidBodyRebuiltAtTheEndOfTheFrame) {
  MakeCar();
  // Kept to show that SetCar alone leaves the centre of mass as it was.
  engine::Transform* oldCenter = car->centerOfMass.get();
  configurator->SetCar(Tier("BodyA"));

  game::CarBody& body = Body();
  EXPECT_EQ(configurator->carBody->transform().parent(), &root->transform());
  ExpectNear(configurator->carBody->transform().localPosition(), {0.0f, 0.1f, 0.0f});
  EXPECT_EQ(body.Trigger->Car(), car);
  EXPECT_EQ(body.CarObstacleBounds->carActor.get(), car);
  // The lists start empty, so one entry in each means the body was searched exactly once.
  ASSERT_EQ(trails->Trails.size(), 1u);
  EXPECT_EQ(trails->Trails[0]->name(), "Trail");
  ASSERT_EQ(particles->Particles.size(), 1u);
  EXPECT_EQ(particles->Particles[0]->name(), "Sparks");
  EXPECT_EQ(car->centerOfMass.get(), oldCenter);

  // The pending step runs here and moves the car over to the new body's centre of mass, 0.3 in the
  // template.
  Frame();

  EXPECT_EQ(car->centerOfMass.get(), body.CenterOfMass.get());
  ExpectNear(car->m_Rigidbody->centerOfMass(), {0.0f, 0.4f, 0.1f});  // the body stands 0.1 m up
  EXPECT_TRUE(car->m_Rigidbody->isKinematic());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(CarVisualConfiguratorTest, ABodySwappedTwiceInOneFrameWiresOnlyTheNewestBody) {
  MakeCar();
  configurator->SetCar(Tier("BodyA"));
  // A counted copy of the reference rather than a raw pointer, because it turns false once the
  // first body is destroyed.
  engine::Ref<engine::GameObject> first = configurator->carBody;
  configurator->SetCar(Tier("BodyB"));
  EXPECT_FALSE(first);

  // Two frames give the pending step of the first swap time to show itself; it must neither wire
  // its dead body nor log an error.
  Frame();
  Frame();

  EXPECT_EQ(car->centerOfMass.get(), Body().CenterOfMass.get());
  // BodyB's 0.4 plus the 0.1 m of the body's place. A centre of 0.4 and 0.1 would mean BodyA had
  // won.
  ExpectNear(car->m_Rigidbody->centerOfMass(), {0.0f, 0.5f, -0.2f});
  // The lists keep the first body's entries, now dead, beside the second body's.
  ASSERT_EQ(trails->Trails.size(), 2u);
  EXPECT_FALSE(trails->Trails[0]);
  EXPECT_TRUE(trails->Trails[1]);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(CarVisualConfiguratorTest, ACarGoneBeforeTheEndOfTheFrameIsLoggedAndNothingIsRebuilt) {
  MakeCar();
  configurator->SetCar(Tier("BodyA"));
  // Only the actor component goes. The object and the configurator remain, so the pending step
  // still runs and has to find out for itself that the car is gone.
  engine::Destroy(car);

  Frame();

  EXPECT_TRUE(log.Contains("CarActor was destroyed!"));
  // Exactly one error: the step ends at the missing car and does not stumble on through the rest.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(CarVisualConfiguratorTest, ADestroyedConfiguratorStopsItsPendingSetUp) {
  MakeCar();
  engine::Transform* oldCenter = car->centerOfMass.get();
  configurator->SetCar(Tier("BodyA"));
  // The configurator owns the pending step, so it ends with it and silently: the car is still
  // there, but its centre of mass stays unchanged.
  engine::Destroy(configurator);
  Frames(2);
  EXPECT_EQ(car->centerOfMass.get(), oldCenter);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(CarVisualConfiguratorTest, APreviewBodyKeepsOnlyItsLookAndIsNotWired) {
  MakeCar(/*visualOnly=*/true);
  engine::Transform* oldCenter = car->centerOfMass.get();
  configurator->SetCar(Tier("BodyA"));
  Frame();

  engine::GameObject& body = *configurator->carBody;
  // The CarBody component survives the stripping, and with it the links to the body's parts.
  EXPECT_NE(body.GetComponent<game::CarBody>(), nullptr);
  EXPECT_EQ(body.GetComponentInChildren<game::CarTrigger>(true), nullptr);
  EXPECT_EQ(body.GetComponent<game::CarObstacleBounds>(), nullptr);
  EXPECT_EQ(body.GetComponent<engine::Collider>(), nullptr);
  // Two level-of-detail renderers and the contact shadow.
  EXPECT_EQ(body.GetComponentsInChildren<engine::MeshRenderer>().size(), 3u);
  EXPECT_NE(body.GetComponentInChildren<engine::TrailRenderer>(), nullptr);
  EXPECT_NE(body.GetComponentInChildren<engine::ParticleSystem>(), nullptr);
  // The trail and the particle system exist on the body, as checked above, but a preview does not
  // hand them to the speed handlers.
  EXPECT_TRUE(trails->Trails.empty());
  EXPECT_TRUE(particles->Particles.empty());
  EXPECT_EQ(car->centerOfMass.get(), oldCenter);
}

TEST_F(CarVisualConfiguratorTest, ARacingNeonHandsItsFirstRendererToTheNeonHandler) {
  MakeCar();
  configurator->ApplyNeon(Neon("CarNeons/Neon_02"));
  ASSERT_NE(neon->NeonRend(), nullptr);
  EXPECT_EQ(neon->NeonRend(), configurator->currentNeon->GetComponentInChildren<engine::Renderer>());
  // This is the alpha of the neon template's own material, read by the handler when it received
  // the renderer.
  EXPECT_FLOAT_EQ(neon->OnGroundAlpha(), 0.7f);
}

TEST_F(CarVisualConfiguratorTest, AnInactiveCarIsDressedWithItsEffectsAndNeon) {
  MakeCar();
  // Under an inactive root the new body is inactive as well, so the search for trails, particles
  // and renderers must include inactive objects. The pending step must also run for such a car.
  root->SetActive(false);  // the player's car between levels
  configurator->SetCar(Tier("BodyA"));
  configurator->ApplyNeon(Neon("CarNeons/Neon_03"));
  EXPECT_EQ(trails->Trails.size(), 1u);
  EXPECT_EQ(particles->Particles.size(), 1u);
  EXPECT_NE(neon->NeonRend(), nullptr);
  Frame();
  EXPECT_EQ(car->centerOfMass.get(), Body().CenterOfMass.get());
}

TEST_F(CarVisualConfiguratorTest, APreviewNeonLeavesTheNeonHandlersRenderer) {
  MakeCar(/*visualOnly=*/true);
  auto* oldRenderer = engine::GameObject::Create("Glow", &root->transform())->AddComponent<engine::MeshRenderer>();
  auto material = std::make_shared<engine::Material>("Transparent");
  material->SetColor({1.0f, 1.0f, 1.0f, 0.5f});
  oldRenderer->SetSharedMaterial(material);
  // The handler first gets a renderer with a recognisable alpha of 0.5, so both the pointer and
  // the stored alpha show whether the preview touched it.
  neon->SetNeonRend(oldRenderer);
  configurator->ApplyNeon(Neon("CarNeons/Neon_01"));
  EXPECT_EQ(neon->NeonRend(), oldRenderer);
  EXPECT_FLOAT_EQ(neon->OnGroundAlpha(), 0.5f);
}

// Skins: the body's renderers (LOD0 with an empty slot 0 and the paint in slot 1; LOD1 with two
// materials) take the skin colour only in the tier's paint slots.
struct SkinCase {
  std::vector<int> paintSlots;
  // LOD0's slot 0 has no flag, because it is empty and must stay empty in every case.
  bool lod0Slot1Skinned;
  bool lod1Slot0Skinned;
  bool lod1Slot1Skinned;
};

class SkinSlotsTest : public test::CarLookTest, public testing::WithParamInterface<SkinCase> {};

TEST_P(SkinSlotsTest, OnlyThePaintSlotsTakeTheSkin) {
  const SkinCase& c = GetParam();
  MakeCar();
  // The paint slots come in with the tier and are remembered for the later ApplySkin, which is
  // given only the colour.
  configurator->SetCar(Tier("BodyA", c.paintSlots));
  engine::Transform& lods = *Body().CarBodyLODs;
  engine::Renderer& lod0 = *lods.children()[0]->GetComponent<engine::Renderer>();
  engine::Renderer& lod1 = *lods.children()[1]->GetComponent<engine::Renderer>();
  // These are copies of the lists. They keep the earlier materials alive, so a new material cannot
  // reuse an old address and pass for the same one.
  const auto before0 = lod0.sharedMaterials();
  const auto before1 = lod1.sharedMaterials();

  game::CarSkin skin;
  skin.bodyMaterial = {0.8f, 0.08f, 0.06f, 1.0f};
  configurator->ApplySkin(skin);

  // An unpainted slot must hold the very same material as before. A painted one must hold a new
  // material with the skin's colour and the shader of the one it replaced, or the CarBody shader
  // where the slot was empty.
  auto expectSlot = [&](engine::Renderer& renderer, const std::vector<std::shared_ptr<engine::Material>>& before,
                        size_t slot, bool skinned) {
    const std::shared_ptr<engine::Material>& material = renderer.sharedMaterials()[slot];
    if (!skinned) {
      EXPECT_EQ(material, before[slot]) << renderer.name() << " slot " << slot;
      return;
    }
    ASSERT_NE(material, nullptr);
    EXPECT_NE(material, before[slot]) << "the shared template material must not change";
    EXPECT_EQ(material->color(), skin.bodyMaterial);
    EXPECT_EQ(material->shaderName(), before[slot] != nullptr ? before[slot]->shaderName() : "CarBody");
  };
  EXPECT_EQ(lod0.sharedMaterials()[0], nullptr);
  expectSlot(lod0, before0, 1, c.lod0Slot1Skinned);
  expectSlot(lod1, before1, 0, c.lod1Slot0Skinned);
  expectSlot(lod1, before1, 1, c.lod1Slot1Skinned);
}

// In the last row slot 5 is out of range for both renderers, yet slot 1 must still be painted: a
// bad index skips itself, not the rest of the list.
INSTANTIATE_TEST_SUITE_P(PaintSlots, SkinSlotsTest,
                         testing::Values(SkinCase{{1}, true, false, true},        // the catalogue's slot
                                         SkinCase{{}, false, false, false},       // no paint slot: nothing changes
                                         SkinCase{{1, 5}, true, false, true}));   // a slot beyond the list is skipped

TEST_F(CarVisualConfiguratorTest, ASkinSlotBeyondARenderersMaterialsIsWarnedAbout) {
  MakeCar();
  configurator->SetCar(Tier("BodyA", {1, 5}));
  configurator->ApplySkin(game::CarSkin{});
  // Slots count from zero, so 0 and 1 are the valid ones among 2 materials.
  EXPECT_TRUE(log.Contains("Skin slot 5 is not among the 2 materials of \"LOD0\"."));
}

TEST_F(CarVisualConfiguratorTest, ABodyWithoutLevelsOfDetailIgnoresSkins) {
  MakeCar();
  // The added component has no links set, so ApplySkin finds a CarBody but no level group and must
  // return quietly.
  configurator->carBody->AddComponent<game::CarBody>();  // the first body: links, but no LOD group
  configurator->ApplySkin(game::CarSkin{});
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

}  // namespace
