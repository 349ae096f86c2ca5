// The preview scene kinds and the raw image that shows one: rendering switched with the screens,
// one-frame renders, spawning, sub-scenes, the offer's car slots and the pit stop's tier change.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/resources/template.h"
#include "engine/ui/raw_image.h"
#include "game/data/parameters/constants.h"
#include "game/ui/render_scenes/multi_object_render_scene.h"
#include "game/ui/render_scenes/pit_stop_render_scene.h"
#include "game/ui/render_scenes/preview_car.h"
#include "game/ui/render_scenes/preview_scenes.h"
#include "game/ui/render_scenes/shop_render_scene.h"
#include "game/ui/render_scenes/single_object_render_scene.h"
#include "game/ui/render_scenes/ui_render_scene_image.h"
#include "tests/engine/resources/asset_folder.h"
#include "tests/game/ui/render_scenes/render_scenes_fixture.h"

namespace {

using engine::GameObject;

class RenderSceneTest : public test::RenderScenesTest {
 protected:
  // The camera goes in before the RenderScene is added, because the scene looks for its own camera
  // and nothing here sets Cam. `shown` is an output: it receives the object the scene switches on
  // and off.
  game::RenderScene& SceneWithCamera(GameObject*& shown) {
    GameObject* root = GameObject::Create("Scene");
    GameObject::Create("Camera", &root->transform())->AddComponent<engine::Camera>();
    shown = GameObject::Create("Shown", &root->transform());
    auto* scene = root->AddComponent<game::RenderScene>();
    scene->SceneObjects = {shown};
    return *scene;
  }
  // A raw image over the test scene's loader, made while its object is inactive (switch it on).
  game::UIRenderSceneImage& ImageOverPreviewScene() {
    GameObject* ui = GameObject::Create("Preview");
    auto* image = ui->AddComponent<engine::RawImage>();
    // The loader has an object of its own, which stays active when a test hides the raw image, so
    // an unload begun by the hiding can go on over the next frames.
    auto* loader = GameObject::Create("Loader")->AddComponent<game::RenderSceneLoader>();
    loader->Scene = {test::kPreviewScene, 0};
    // Off before the preview is added, so that it first becomes active with its image and loader
    // set; the caller may still change its fields, such as UnloadOnHide, before switching it on.
    ui->SetActive(false);
    auto* preview = ui->AddComponent<game::UIRenderSceneImage>();
    preview->img = image;
    preview->sceneLoader = loader;
    return *preview;
  }
};

TEST_F(RenderSceneTest, RenderingSwitchesTheCameraAndTheSceneObjectsAndFindsItsOwnCamera) {
  GameObject::Create("RaceCamera")->AddComponent<engine::Camera>();  // made first: not the scene's
  GameObject* shown = nullptr;
  game::RenderScene& scene = SceneWithCamera(shown);
  ASSERT_TRUE(scene.Cam);
  EXPECT_EQ(scene.Cam->gameObject().name(), "Camera");

  scene.DisableRender();
  EXPECT_FALSE(scene.Cam->enabled());
  EXPECT_FALSE(shown->activeSelf());
  scene.EnableRender();
  EXPECT_TRUE(scene.Cam->enabled());
  EXPECT_TRUE(shown->activeSelf());
}

TEST_F(RenderSceneTest, ARenderForOneFrameKeepsTheSceneActiveForThisFrameAndTheNext) {
  GameObject* shown = nullptr;
  game::RenderScene& scene = SceneWithCamera(shown);
  // Starts inactive, so the active state seen below comes from the one-frame call alone.
  scene.gameObject().SetActive(false);

  scene.EnableRenderForOneFrame();
  EXPECT_TRUE(scene.gameObject().activeSelf());
  Frame();
  EXPECT_TRUE(scene.gameObject().activeSelf());
  Frame();
  EXPECT_FALSE(scene.gameObject().activeSelf());
}

TEST_F(RenderSceneTest, SpawnReplacesTheObjectOnThePivot) {
  engine::Template::RegisterBuilder("Test/Spawned", [](GameObject&) {});
  auto* scene = GameObject::Create("Scene")->AddComponent<game::SingleObjectRenderScene>();
  scene->Pivot = &GameObject::Create("Pivot", &scene->transform())->transform();
  test::AssetFolder assets;
  const engine::TemplateHandle prefab = assets.store->Load<engine::Template>("Test/Spawned");
  ASSERT_NE(prefab, nullptr);

  // Held as a Ref and not a raw pointer, so that it reads as empty once the second Spawn() has
  // destroyed the object; a raw pointer couldn't be asked.
  engine::Ref<GameObject> first = scene->Spawn(*prefab);
  GameObject* second = scene->Spawn(*prefab);

  EXPECT_FALSE(first);
  EXPECT_EQ(scene->SpawnedObject.get(), second);
  EXPECT_EQ(second->transform().parent(), scene->Pivot.get());
}

TEST_F(RenderSceneTest, SubScenesStandOneStepFurtherRightEachFromTwoSteps) {
  test::AssetFolder assets;
  auto* scene = GameObject::Create("Thumbnails")->AddComponent<game::MultiObjectRenderScene>();
  scene->SubScenePrefab = assets.store->Load<engine::Template>("RenderScenes/ThumbnailSubScene");
  ASSERT_NE(scene->SubScenePrefab, nullptr);
  // The nth sub-scene, counted from 0, stands at (n + 2) * 100: 200, 300, 400.
  for (float expected : {200.0f, 300.0f, 400.0f}) {
    game::SingleObjectRenderScene* sub = scene->CreateSubScene();
    ASSERT_NE(sub, nullptr);
    EXPECT_FLOAT_EQ(sub->transform().position().x, expected);
  }
  EXPECT_EQ(scene->SpawnedScenes().size(), 3u);

  scene->SubScenePrefab = nullptr;
  EXPECT_EQ(scene->CreateSubScene(), nullptr);
  // The count covers the whole test, so it also shows that the three good calls above logged no
  // error.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(RenderSceneTest, TheOfferShowsAsManyCarsAsItHasSlotsOnThePitStopLayer) {
  test::AssetFolder assets;
  // The ids given to SetCars() below are looked up in this bank: id 2 leads to its tier's
  // carAssetName "B" and from there to the template "CarBody/B", which is why bodies are
  // registered under these names.
  assets.Write("Data/CarsBank.json",
               R"({"cars":[{"m_ID":1,"tiers":[{"carAssetName":"A"}]},{"m_ID":2,"tiers":[{"carAssetName":"B"}]},)"
               R"({"m_ID":3,"tiers":[{"carAssetName":"C"}]}]})");
  for (const char* body : {"A", "B", "C"}) engine::Template::RegisterBuilder(std::string("CarBody/") + body, [](GameObject&) {});
  auto* scene = GameObject::Create("Offer")->AddComponent<game::ShopRenderScene>();
  // Two slots for three ids: the third car has nowhere to go and must be left out without touching
  // a slot that isn't there.
  for (int i = 0; i < 2; ++i) {
    GameObject* slot = GameObject::Create("Slot", &scene->transform());
    scene->carConfigs.emplace_back(game::MakePreviewCar(slot->transform()));
  }

  scene->SetCars({1, 2, 3});

  ASSERT_TRUE(scene->carConfigs[0]->carBody);
  EXPECT_EQ(scene->carConfigs[0]->carBody->name(), "A");
  EXPECT_EQ(scene->carConfigs[1]->carBody->name(), "B");
  // The layer must reach the spawned body as well as the car object holding it, as cameras choose
  // what to draw by layer.
  EXPECT_EQ(scene->carConfigs[1]->carBody->layer(), game::Constants::PitstopSceneLayer());
  EXPECT_EQ(scene->carConfigs[1]->gameObject().layer(), game::Constants::PitstopSceneLayer());
}

TEST_F(RenderSceneTest, ThePitStopsTierChangeCallsBackAtItsMomentsAndParksTheCarBack) {
  test::AssetFolder assets;  // the standing car's template
  game::RenderSceneLoader& loader = Loader(game::kPitStopPreviewScene);
  loader.Load();
  Frames(2);
  auto* pitStop = dynamic_cast<game::PitStopRenderScene*>(loader.CurrentRenderScene());
  ASSERT_NE(pitStop, nullptr);
  ASSERT_NE(pitStop->CurrentCar(), nullptr);
  pitStop->EnableRender();
  // A copy of the position, not a reference into the transform, so it still holds the parking
  // place after the car has moved.
  const engine::Vector3 parked = pitStop->CurrentCar()->transform().position();

  std::vector<std::string> calls;
  bool carOutOfView = false;
  pitStop->PlayUpgradeTier(
      [&] {
        calls.push_back("replace");
        // Measured inside the callback, since only at this moment does it matter: the body is to
        // be swapped while the car is more than 5 units from its place, and by the end of the test
        // it is parked again.
        carOutOfView = (pitStop->CurrentCar()->transform().position() - parked).Magnitude() > 5.0f;
      },
      [&] { calls.push_back("finish"); });
  // Long enough for the whole change to play; the finish call and the parked position below both
  // depend on it.
  Frames(240);

  EXPECT_EQ(calls, (std::vector<std::string>{"replace", "finish"}));
  EXPECT_TRUE(carOutOfView);
  EXPECT_LT((pitStop->CurrentCar()->transform().position() - parked).Magnitude(), 1e-3f);

  // The callbacks were cleared: the scene's moments alone call nobody back again.
  pitStop->OnCarReplce();
  pitStop->OnCarLevelUpFinish();
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(RenderSceneTest, TheRawImageUnloadsWhenHiddenAndLoadsAgainIntoANewTextureWhenShown) {
  game::UIRenderSceneImage* preview = &ImageOverPreviewScene();
  GameObject* ui = &preview->gameObject();
  engine::RawImage* image = preview->img.get();
  game::RenderSceneLoader* loader = preview->sceneLoader.get();

  ui->SetActive(true);
  EXPECT_FALSE(image->enabled());  // hidden while loading
  Frames(2);
  ASSERT_TRUE(loader->IsLoaded());
  // Held here after the preview drops its own pointer, so the old serial can still be compared
  // with the new texture's.
  std::shared_ptr<engine::RenderTexture> first = preview->RendTexture;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->width, 512);
  EXPECT_EQ(first->height, 512);
  EXPECT_TRUE(image->enabled());
  EXPECT_EQ(image->texture(), first);
  EXPECT_EQ(loader->CurrentRenderScene()->Cam->targetTexture(), first);

  ui->SetActive(false);
  // The texture is dropped in the call that hides the image, while the scene copy gets two frames
  // to unload.
  EXPECT_EQ(preview->RendTexture, nullptr);
  Frames(2);
  EXPECT_EQ(LoadedCopies(), 0);

  ui->SetActive(true);
  Frames(2);
  EXPECT_EQ(LoadedCopies(), 1);
  // One build for each showing: the first copy was unloaded, so it can't be used again.
  EXPECT_EQ(builds, 2);
  ASSERT_NE(preview->RendTexture, nullptr);
  EXPECT_NE(preview->RendTexture->serial, first->serial);
  EXPECT_EQ(loader->CurrentRenderScene()->Cam->targetTexture(), preview->RendTexture);
}

// A window's image keeps its scene loaded: shown again, it films into its new texture at once, so
// the scene's camera never draws a frame onto the screen.
TEST_F(RenderSceneTest, ARawImageThatKeepsItsSceneFilmsIntoTheNewTextureAtOnceWhenShownAgain) {
  game::UIRenderSceneImage* preview = &ImageOverPreviewScene();
  GameObject* ui = &preview->gameObject();
  engine::RawImage* image = preview->img.get();
  game::RenderSceneLoader* loader = preview->sceneLoader.get();
  preview->UnloadOnHide = false;
  ui->SetActive(true);
  Frames(2);
  ASSERT_TRUE(loader->IsLoaded());

  ui->SetActive(false);
  // The camera lets go of the texture although its scene stays loaded, so the showing below has to
  // set a new target.
  EXPECT_EQ(loader->CurrentRenderScene()->Cam->targetTexture(), nullptr);
  Frames(2);
  EXPECT_EQ(LoadedCopies(), 1) << "kept loaded";
  ui->SetActive(true);
  ASSERT_NE(preview->RendTexture, nullptr);
  EXPECT_EQ(loader->CurrentRenderScene()->Cam->targetTexture(), preview->RendTexture) << "in the same frame";
  EXPECT_TRUE(image->enabled());
  EXPECT_EQ(image->texture(), preview->RendTexture);
  Frames(2);
  EXPECT_EQ(builds, 1);
}

// The standing car comes from the "PlayerCar" template; without one the preview logs it and stays
// empty rather than failing.
TEST_F(RenderSceneTest, AStandingCarWithoutItsTemplateIsLoggedAndNothingIsSpawned) {
  auto* scene = GameObject::Create("Reveal")->AddComponent<game::SingleObjectRenderScene>();  // no resource store here
  EXPECT_EQ(game::SpawnPreviewCar(*scene), nullptr);
  EXPECT_EQ(scene->SpawnedObject.get(), nullptr);
  EXPECT_EQ(game::MakePreviewCar(scene->transform()), nullptr);
  // One error from each of the two calls: SpawnPreviewCar() and MakePreviewCar() both report the
  // missing template and return null.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains("[PreviewCar] No car template \"PlayerCar\" to show!"));
}

}  // namespace
