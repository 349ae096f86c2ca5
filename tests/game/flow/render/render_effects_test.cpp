/*
 * Checks the small components that change how cars, signs and scenery are drawn: reflection
 * matrices, cull distances, random colours, swapped textures and the motion blur mask. Tests build
 * the objects, set public fields, and then trigger the work by activating an object, stepping a
 * frame or calling the component. Results are read back from property blocks, materials, the
 * camera or the log. Where a component acts on activation, its object is made inactive first so
 * that its fields are ready. The colour tests also share one static set of taken indices, which
 * has to be emptied around each test.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/math/quaternion.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture2d.h"
#include "game/flow/render/car_reflection_matrix_rotator.h"
#include "game/flow/render/material_texture_randomizer.h"
#include "game/flow/render/motion_blur_disabled.h"
#include "game/flow/render/per_layer_culling_config.h"
#include "game/flow/render/random_color_picker.h"
#include "game/race/cars/distance_from_start_provider.h"
#include "tests/framework/framework_test.h"

namespace {

using engine::Vector4;

// A distance the test sets by hand. As a component on the car it can be found from the paint
// object below it.
class Distance final : public engine::Component, public game::IDistanceFromStartProvider {
 public:
  float DistanceFromStart() const override { return metres; }
  float metres = 0.0f;
};

class RenderEffectsTest : public test::FrameworkTest {
 protected:
  // Each renderer gets a material of its own, so a change made through one cannot show up in
  // another.
  engine::MeshRenderer& Renderer(const char* name, engine::Transform* parent = nullptr) {
    auto* object = engine::GameObject::Create(name, parent);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<engine::Material>("Lit"));
    return *renderer;
  }
};

// Compares component by component, so a failure names the one that is off. The tolerance absorbs
// rounding from the trigonometry.
void ExpectNear(Vector4 actual, Vector4 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
  EXPECT_NEAR(actual.w, expected.w, 1e-4f);
}

TEST_F(RenderEffectsTest, TheReflectionTurnsWithTheDistanceAlongTheTrack) {
  auto* car = engine::GameObject::Create("Car");
  auto* distance = car->AddComponent<Distance>();
  distance->metres = 250.0f;
  // The paint is a child of the car, because the rotator looks for its distance provider among its
  // parents.
  engine::MeshRenderer& paint = Renderer("Paint", &car->transform());
  auto* rotator = paint.gameObject().AddComponent<game::CarReflectionMatrixRotator>();
  rotator->SetRenderers({&paint});
  EXPECT_TRUE(rotator->IsRegistered());
  Frame();

  // 250 m: x = 125 degrees, z = 375 degrees, a full turn and 15 degrees.
  const engine::Matrix4x4 expected = engine::Matrix4x4::TRS({}, engine::Quaternion::Euler(125.0f, 0.0f, 15.0f), engine::Vector3::one);
  // The shader names count rows from 1 while GetRow counts from 0, so the order of this list ties
  // the two together.
  const char* rows[] = {"_ReflectionRotationMatrixRow1", "_ReflectionRotationMatrixRow2", "_ReflectionRotationMatrixRow3",
                        "_ReflectionRotationMatrixRow4"};
  for (int row = 0; row < 4; ++row)
    ExpectNear(paint.propertyBlock().GetVector(engine::Shader::PropertyToID(rows[row])), expected.GetRow(row));

  // Deactivating the object must also take the rotator off the update list.
  rotator->gameObject().SetActive(false);
  EXPECT_FALSE(rotator->IsRegistered());
}

// Without a provider in its parents, the rotator must not register, as it would have no distance
// to read on updates.
TEST_F(RenderEffectsTest, AReflectionRotatorWithoutADistanceLogsAndStaysOff) {
  auto* object = engine::GameObject::Create("Prop");
  auto* rotator = object->AddComponent<game::CarReflectionMatrixRotator>();
  EXPECT_FALSE(rotator->IsRegistered());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[Prop] Can't find 'IDistanceFromStartProvider' in parent"));
}

TEST_F(RenderEffectsTest, CullDistancesBelowTheNearPlaneAreRaisedPastIt) {
  auto* cameraObject = engine::GameObject::Create("Camera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetNearClipPlane(0.3f);
  auto* config = cameraObject->AddComponent<game::PerLayerCullingConfig>();
  // The correction is written back into the config's own fields, not just passed to the camera. A
  // distance of 0 becomes the near plane plus a small margin: 0.3 + 0.01 = 0.31.
  config->ApplyCurrentSettings(*camera);  // every distance 0
  EXPECT_NEAR(config->DefaultCullDistance, 0.31f, 1e-6f);
  EXPECT_FLOAT_EQ(config->DistanceMultiplier, 1.0f);
  for (const game::LayerCullInfo& info : config->LayerCullInfoArray) EXPECT_NEAR(info.CullDistance, 0.31f, 1e-6f);
  EXPECT_NEAR(camera->farClipPlane(), 0.31f, 1e-6f);

  // A multiplier that would bring the nearest layer inside the near plane is raised.
  config->DistanceMultiplier = 0.5f;
  // 0.31 * 0.5 = 0.155 would lie in front of the near plane at 0.3. With the multiplier back at 1
  // the nearest layer is at 0.31 again.
  config->ValidateAgainstNearClipPlane(*camera);
  EXPECT_FLOAT_EQ(config->DistanceMultiplier, 1.0f);
}

TEST_F(RenderEffectsTest, TheFarPlaneIsTheLargestScaledCullDistance) {
  auto* cameraObject = engine::GameObject::Create("Camera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  auto* config = cameraObject->AddComponent<game::PerLayerCullingConfig>();
  for (game::LayerCullInfo& info : config->LayerCullInfoArray) info.CullDistance = 300.0f;
  config->LayerCullInfoArray[9].CullDistance = 800.0f;
  config->DistanceMultiplier = 1.5f;
  config->UseSphericalCulling = true;
  config->ApplyCurrentSettings(*camera);
  // Layer 9 gives 800 * 1.5 = 1200, the others 300 * 1.5 = 450. The far plane follows the largest,
  // as a nearer one would cut layer 9 short of its own distance.
  EXPECT_FLOAT_EQ(camera->farClipPlane(), 1200.0f);
  EXPECT_FLOAT_EQ(camera->layerCullDistances()[9], 1200.0f);
  EXPECT_FLOAT_EQ(camera->layerCullDistances()[0], 450.0f);
  EXPECT_TRUE(camera->layerCullSpherical());
}

TEST_F(RenderEffectsTest, ALayerArrayLoadedShortIsFilledWithTheDefaultDistance) {
  auto* cameraObject = engine::GameObject::Create("Camera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  auto* config = cameraObject->AddComponent<game::PerLayerCullingConfig>();
  config->DefaultCullDistance = 500.0f;
  // Leaves two entries where 32 layers are needed, like data saved with fewer layers.
  config->LayerCullInfoArray.resize(2);
  config->LayerCullInfoArray[0].CullDistance = 700.0f;
  config->LayerCullInfoArray[1].CullDistance = 200.0f;
  config->ApplyCurrentSettings(*camera);
  ASSERT_EQ(config->LayerCullInfoArray.size(), 32u);
  EXPECT_FLOAT_EQ(camera->layerCullDistances()[1], 200.0f);
  // Layers 2 to 31 take the default of 500, while the two loaded entries keep their values.
  EXPECT_FLOAT_EQ(camera->layerCullDistances()[31], 500.0f);
  // The largest of 700, 200 and the default 500.
  EXPECT_FLOAT_EQ(camera->farClipPlane(), 700.0f);
}

// Adds pickers with a palette of three colours to the renderer helper.
class RandomColorPickerTest : public RenderEffectsTest {
 protected:
  // The set of taken indices is static and outlives the objects, so it is cleared before and
  // after. Leftovers would change which colours the next test can get.
  RandomColorPickerTest() { game::RandomColorPicker::UsedColorIndices().clear(); }
  ~RandomColorPickerTest() override { game::RandomColorPicker::UsedColorIndices().clear(); }

  game::RandomColorPicker& Picker(game::ColorPropertyChangeMethodType mode = game::ColorPropertyChangeMethodType::UseMaterialPropertyBlock) {
    engine::MeshRenderer& renderer = Renderer("Sign");
    // Must come before the picker is added: the colour is chosen on activation, and by then the
    // renderer, mode and colours have to be set. The caller activates the object when it is ready.
    renderer.gameObject().SetActive(false);
    auto* picker = renderer.gameObject().AddComponent<game::RandomColorPicker>();
    picker->meshRenderer = &renderer;
    picker->colorChangeMethodType = mode;
    picker->colors = {engine::Color::red, engine::Color::green, engine::Color::blue};
    return *picker;
  }
};

TEST_F(RandomColorPickerTest, PickersTakeDifferentColoursUntilThePaletteIsUsedUp) {
  // A fixed seed makes the picks the same on each run. The checks hold whichever colours come out.
  engine::Random::Cosmetic().Seed(7);
  std::set<int> taken;
  for (int i = 0; i < 3; ++i) {
    game::RandomColorPicker& picker = Picker();
    picker.gameObject().SetActive(true);
    // The earlier pickers stay active, so their indices remain taken and each new one must choose
    // among the rest.
    taken.insert(picker.selectedColorIndex);
    const engine::Color colour = picker.meshRenderer->propertyBlock().GetColor(engine::Shader::PropertyToID("_Color"));
    EXPECT_EQ(colour, picker.colors[static_cast<size_t>(picker.selectedColorIndex)]);
  }
  EXPECT_EQ(taken.size(), 3u);
  // A fourth starts the palette over: the set holds only its colour.
  game::RandomColorPicker& fourth = Picker();
  fourth.gameObject().SetActive(true);
  // With 0, 1 and 2 all taken, the set is emptied before the fourth picks, although the first
  // three are still active.
  EXPECT_EQ(game::RandomColorPicker::UsedColorIndices(), std::set<int>{fourth.selectedColorIndex});
  // Deactivating a picker hands its index back to the set.
  fourth.gameObject().SetActive(false);
  EXPECT_TRUE(game::RandomColorPicker::UsedColorIndices().empty());
}

TEST_F(RandomColorPickerTest, AMaterialInstanceGetsTheColourAndTheSharedMaterialIsUntouched) {
  game::RandomColorPicker& picker = Picker(game::ColorPropertyChangeMethodType::CreateMaterialInstance);
  // Keeps hold of the material from before activation; afterwards the renderer points at the new
  // instance and the old one could not be checked.
  const std::shared_ptr<engine::Material> shared = picker.meshRenderer->sharedMaterial();
  picker.gameObject().SetActive(true);
  EXPECT_NE(picker.meshRenderer->sharedMaterial(), shared);
  EXPECT_EQ(picker.meshRenderer->sharedMaterial()->color(), picker.colors[static_cast<size_t>(picker.selectedColorIndex)]);
  // White is the untouched colour and is not in the palette, so a tint written to the shared
  // material would show.
  EXPECT_EQ(shared->color(), engine::Color::white);
}

TEST_F(RandomColorPickerTest, EachMissingPieceLogsItsErrorAndPicksNothing) {
  // Each case spoils one field of an otherwise valid picker. The lambdas capture nothing, so they
  // convert to plain function pointers.
  const struct {
    void (*breakIt)(game::RandomColorPicker&);
    const char* error;
  } cases[] = {
      {[](game::RandomColorPicker& p) { p.colors.clear(); }, "[RandomColorPicker] colors array is empty"},
      {[](game::RandomColorPicker& p) { p.meshRenderer = nullptr; }, "[RandomColorPicker] meshRenderer is not assigned"},
      {[](game::RandomColorPicker& p) {
         p.colorChangeMethodType = game::ColorPropertyChangeMethodType::CreateMaterialInstance;
         // The renderer has a single material at index 0, so 1 is the first index out of range.
         p.materialIndex = 1;
       },
       "[RandomColorPicker] materialIndex is not correct"},
  };
  for (const auto& c : cases) {
    game::RandomColorPicker& picker = Picker();
    c.breakIt(picker);
    picker.gameObject().SetActive(true);
    // The log is not cleared between cases; this works because the three messages differ.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error)) << c.error;
    // -1 stands for no colour chosen. A failed picker must not reserve an index either, which the
    // check after the loop covers.
    EXPECT_EQ(picker.selectedColorIndex, -1);
  }
  EXPECT_TRUE(game::RandomColorPicker::UsedColorIndices().empty());
}

TEST_F(RenderEffectsTest, TheTextureRandomizerPicksFromItsListAndPutsTheOwnBack) {
  auto own = std::make_shared<engine::Texture2D>(1, 1);
  auto other = std::make_shared<engine::Texture2D>(1, 1);
  auto material = std::make_shared<engine::Material>("Lit");
  material->SetMainTexture(own);
  auto* object = engine::GameObject::Create("Rocks");
  // Inactive while the material is set, because the randomizer picks when its object is activated.
  object->SetActive(false);
  auto* randomizer = object->AddComponent<game::MaterialTextureRandomizer>();
  randomizer->SetMaterial(material);
  object->SetActive(true);  // an empty list keeps the material's own
  EXPECT_EQ(material->mainTexture(), own);
  object->SetActive(false);
  // With one texture in the list, the random pick is certain.
  randomizer->textures = {other};
  object->SetActive(true);
  EXPECT_EQ(material->mainTexture(), other);
  // The randomizer writes to the material itself, so the swap would outlast the object if
  // deactivation did not undo it.
  object->SetActive(false);
  EXPECT_EQ(material->mainTexture(), own);
}

TEST_F(RenderEffectsTest, MotionBlurIsSwitchedOffForEveryRendererBelow) {
  engine::MeshRenderer& root = Renderer("Car");
  engine::MeshRenderer& wheel = Renderer("Wheel", &root.transform());
  root.gameObject().AddComponent<game::MotionBlurDisabled>();
  // Added after the component but before the first frame, and still covered, so the renderers
  // below must not be gathered as early as AddComponent.
  engine::MeshRenderer& late = Renderer("Spoiler", &root.transform());
  Frame();
  const int blur = engine::Shader::PropertyToID("_Blur");
  // A _Blur of 1 marks a renderer as kept sharp by the motion blur.
  for (const engine::MeshRenderer* r : {&root, &wheel, &late}) EXPECT_FLOAT_EQ(r->propertyBlock().GetFloat(blur), 1.0f);
}

}  // namespace
