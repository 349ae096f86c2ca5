// The preview loader: one copy per SceneId whoever asks, copies raised by their seed, unloads seen
// by every loader, and the failures that used to leave loaders waiting for good.
#include <string>
#include <vector>

#include "game/ui/render_scenes/render_scene_loader.h"
#include "tests/game/ui/render_scenes/render_scenes_fixture.h"

namespace {

using game::RenderSceneLoader;

class RenderSceneLoaderTest : public test::RenderScenesTest {};

TEST_F(RenderSceneLoaderTest, TwoLoadersOfOneSceneInOneFrameShareOneCopyAndFinishInOrder) {
  RenderSceneLoader& first = Loader();
  RenderSceneLoader& second = Loader();
  std::vector<std::string> finished;
  // Starts as true, so the false expected below can come only from the callback having run and
  // seen the loader not yet loaded.
  bool loadedSeenInFinish = true;
  first.Load([&] {
    finished.push_back("first");
    loadedSeenInFinish = first.IsLoaded();
  });
  second.Load([&] { finished.push_back("second"); });
  EXPECT_TRUE(finished.empty());  // never inside the call
  EXPECT_TRUE(first.IsLoading());
  // The entry is there before the scene is built; it is what the second loader finds and waits on,
  // so only one build follows.
  ASSERT_EQ(RenderSceneLoader::SceneDict().size(), 1u);  // the placeholder

  Frames(3);

  EXPECT_EQ(builds, 1);
  EXPECT_EQ(finished, (std::vector<std::string>{"first", "second"}));
  EXPECT_FALSE(loadedSeenInFinish);
  ASSERT_NE(first.CurrentRenderScene(), nullptr);
  EXPECT_EQ(first.CurrentRenderScene(), second.CurrentRenderScene());
  for (RenderSceneLoader* loader : {&first, &second}) {
    EXPECT_TRUE(loader->IsLoaded());
    EXPECT_FALSE(loader->IsLoading());
  }
}

TEST_F(RenderSceneLoaderTest, EachSeedGetsItsOwnCopyRaisedUpToTheRootHoldingTheScene) {
  struct Case {
    int seed;
    float raised;
  };
  // Each seed step lifts a copy by 50: seed 1 by 50, seed 2 by 100. The roots start at height 1,
  // so "First" is expected at 51 and 101, and the copies don't stand inside each other.
  const std::vector<Case> cases{{1, 50.0f}, {2, 100.0f}};
  std::vector<RenderSceneLoader*> loaders;
  for (const Case& c : cases) {
    loaders.push_back(&Loader(test::kPreviewScene, c.seed));
    loaders.back()->Load();
  }
  Frames(2);

  EXPECT_EQ(LoadedCopies(), 2);
  ASSERT_NE(loaders[0]->CurrentRenderScene(), nullptr);
  EXPECT_NE(loaders[0]->CurrentRenderScene(), loaders[1]->CurrentRenderScene());
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].seed);
    const game::RenderScene& script = *loaders[i]->CurrentRenderScene();
    EXPECT_FLOAT_EQ(RootHeight(script, "First"), 1.0f + cases[i].raised);
    EXPECT_FLOAT_EQ(RootHeight(script, "Second"), 1.0f + cases[i].raised);
    EXPECT_FLOAT_EQ(RootHeight(script, "Third"), 1.0f);  // after the script's root: left alone
  }
}

TEST_F(RenderSceneLoaderTest, UnloadTakesTheCopyAwayFromEveryLoaderOfIt) {
  RenderSceneLoader& first = Loader();
  RenderSceneLoader& second = Loader();
  first.Load();
  second.Load();
  Frames(2);
  ASSERT_TRUE(second.IsLoaded());

  bool unloaded = false;
  first.Unload([&] { unloaded = true; });
  EXPECT_TRUE(first.IsUnloading());
  // The entry goes as soon as the unload is asked for, while the loader is still unloading; a
  // later Load() then finds nothing to share and starts a new copy.
  EXPECT_TRUE(RenderSceneLoader::SceneDict().empty());
  Frames(2);

  EXPECT_TRUE(unloaded);
  EXPECT_FALSE(first.IsUnloading());
  EXPECT_EQ(LoadedCopies(), 0);
  for (RenderSceneLoader* loader : {&first, &second}) {
    EXPECT_FALSE(loader->IsLoaded());
    EXPECT_EQ(loader->CurrentRenderScene(), nullptr);
  }

  second.Load();  // a new copy, not a wait for the old one
  Frames(2);
  EXPECT_TRUE(second.IsLoaded());
  EXPECT_EQ(builds, 2);
}

TEST_F(RenderSceneLoaderTest, AnUnloadOfNothingOnlyRunsTheCompletion) {
  RenderSceneLoader& loader = Loader();
  bool finished = false;
  loader.Unload([&] { finished = true; });
  // No frame passes in between: with nothing loaded the completion runs inside the call, so a
  // caller must have its state ready before calling Unload().
  EXPECT_TRUE(finished);
  EXPECT_FALSE(loader.IsUnloading());
}

TEST_F(RenderSceneLoaderTest, ASceneUnloadedByOthersLeavesTheDictionaryButOnlyForItsOwnSeed) {
  RenderSceneLoader& one = Loader(test::kPreviewScene, 1);
  RenderSceneLoader& two = Loader(test::kPreviewScene, 2);
  one.Load();
  two.Load();
  Frames(2);

  // Goes round the loader and straight to the engine, and no frame passes before the checks, so
  // the dictionary must already be right when UnloadScene() returns.
  engine.UnloadScene(*one.CurrentRenderScene()->gameObject().scene());

  const auto& dict = RenderSceneLoader::SceneDict();
  // The scene id holds the path and the seed; both loaders have the same path, so only the seed
  // tells these two entries apart.
  EXPECT_EQ(dict.count(one.Scene), 0u);
  EXPECT_EQ(dict.count(two.Scene), 1u);
  EXPECT_FALSE(one.IsLoaded());
  EXPECT_TRUE(two.IsLoaded());
}

TEST_F(RenderSceneLoaderTest, AMissingSceneIsLoggedAndEveryLoaderFinishesWithNoScene) {
  RenderSceneLoader& first = Loader("Scenes/NoSuchPreview.scene");
  RenderSceneLoader& second = Loader("Scenes/NoSuchPreview.scene");
  int finished = 0;
  first.Load([&] { ++finished; });
  second.Load([&] { ++finished; });
  Frames(3);

  EXPECT_EQ(finished, 2);
  for (RenderSceneLoader* loader : {&first, &second}) {
    EXPECT_FALSE(loader->IsLoading());
    EXPECT_FALSE(loader->IsLoaded());
    EXPECT_EQ(loader->CurrentRenderScene(), nullptr);
  }
  EXPECT_TRUE(log.Contains("[RenderSceneLoader] Preview scene 'Scenes/NoSuchPreview.scene' couldn't be loaded; nothing is shown."));

  // Once the scene exists, a new load tries again.
  engine.RegisterSceneBuilder("NoSuchPreview", [](engine::Scene&) {
    engine::GameObject::Create("Root")->AddComponent<game::RenderScene>();
  });
  // The same loader is used again, so the failed attempt must have left no placeholder it would
  // wait on.
  first.Load();
  Frames(2);
  EXPECT_TRUE(first.IsLoaded());
}

TEST_F(RenderSceneLoaderTest, ALoaderWaitingForAPlaceholderThatWasDroppedLoadsTheSceneItself) {
  RenderSceneLoader& first = Loader();
  RenderSceneLoader& second = Loader();
  bool finished = false;
  first.Load();
  second.Load([&] { finished = true; });
  first.gameObject().SetActive(false);  // gives up its placeholder mid-load
  // The second loader first has to see the placeholder gone and then make its own load, hence more
  // frames than a plain load's two.
  Frames(4);

  EXPECT_TRUE(finished);
  EXPECT_TRUE(second.IsLoaded());
  EXPECT_EQ(LoadedCopies(), 1);  // the copy the first loader asked for went again
}

}  // namespace
