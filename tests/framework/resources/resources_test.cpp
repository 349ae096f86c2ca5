/*
 * Tests loading shared assets in the background, with Note as a small asset kind.
 * LoadResourceAsync starts or joins a request, stepping frames completes it, and callbacks append
 * to one list, so a test can compare both results and order. Actions waiting for the loader run
 * after the last open load. The wrapper reports a finished request through the Common update
 * layer, which is why the fixture brings the layers along. The version code tests cover a number
 * read from a text asset and then cached.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/resources/bundle_version_code.h"
#include "framework/resources/delayed_resource_request_wrapper.h"
#include "framework/resources/resources_loader.h"
#include "tests/engine/resources/asset_folder.h"
#include "tests/framework/framework_test.h"

namespace {

using framework::ResourcesLoader;

// A shared asset kind of our own: the text of <path>.txt.
struct Note {
  std::string text;
  static std::shared_ptr<const Note> LoadResource(engine::ResourceStore& store, const std::string& path) {
    std::optional<std::string> text = store.LoadText(path);
    // Null stands for a missing file; the loader caches that result too and passes it to the
    // callbacks.
    return text ? std::make_shared<const Note>(Note{*text}) : nullptr;
  }
  static std::vector<std::string> ListResources(const engine::ResourceStore& store, std::string_view folder) {
    return store.ListFolder(folder, ".txt");
  }
};

class Resources : public test::FrameworkTest {
 protected:
  test::AssetFolder assets;
  // The base class has already reset the statics when this member is set, so the reference is
  // taken from the instance that the test goes on to use.
  ResourcesLoader& loader = ResourcesLoader::Instance();
  std::vector<std::string> calls;

  ResourcesLoader::OnComplete<Note> Record(std::string who) {
    // Captures the name by value, because the callback runs after Record has returned. A missing
    // asset is written down as "null".
    return [this, who](std::shared_ptr<const Note> note) { calls.push_back(who + ":" + (note ? note->text : "null")); };
  }
};

TEST_F(Resources, TwoCallersShareOneRequestThenPendingActionsRun) {
  assets.Write("Cars/Red.txt", "red");
  loader.LoadResourceAsync<Note>("Cars/Red", Record("a"));
  loader.LoadResourceAsync<Note>("Cars/Red", Record("b"));
  // Both calls name the same path, so they share one load process, yet each gets its own callback.
  EXPECT_EQ(loader.ActiveLoadProcessesCount(), 1);
  loader.CallActionThenAllResourcesLoaded([this] { calls.push_back("all"); });
  EXPECT_TRUE(calls.empty());
  Frame();
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"a:red", "b:red", "all"}));
  EXPECT_EQ(loader.ActiveLoadProcessesCount(), 0);

  // Cached: called back inside the call, the same asset.
  loader.LoadResourceAsync<Note>("Cars/Red", Record("c"));
  EXPECT_EQ(calls.back(), "c:red");
  // Nothing is loading now, so the action runs inside the call.
  loader.CallActionThenAllResourcesLoaded([this] { calls.push_back("now"); });
  EXPECT_EQ(calls.back(), "now");
}

TEST_F(Resources, PendingActionWaitsForTheLastOfTwoLoadsAndMissingIsCachedAsNull) {
  assets.Write("Cars/Red.txt", "red");
  loader.LoadResourceAsync<Note>("Cars/Red", Record("red"));
  loader.LoadResourceAsync<Note>("Cars/Missing", Record("missing"));
  loader.CallActionThenAllResourcesLoaded([this] { calls.push_back("all"); });
  Frames(3);
  // The action was queued with two loads open and comes after both, including the one that found
  // nothing.
  EXPECT_EQ(calls, (std::vector<std::string>{"red:red", "missing:null", "all"}));
  loader.LoadResourceAsync<Note>("Cars/Missing", Record("again"));
  EXPECT_EQ(calls.back(), "again:null");
}

TEST_F(Resources, UnloadAllDuringAFlightCallsNobodyAndFreesOnlyUnheldAssets) {
  assets.Write("Cars/Red.txt", "red");
  // Another holder of the same asset: its load must survive the forgotten one.
  const std::shared_ptr<const Note> held = assets.store->Load<Note>("Cars/Red");
  loader.LoadResourceAsync<Note>("Cars/Red", Record("a"));
  loader.CallActionThenAllResourcesLoaded([this] { calls.push_back("all"); });
  // The open load is forgotten at once and its callback dropped. The waiting action is neither run
  // nor dropped; it stays queued for the next load.
  loader.UnloadAll();
  EXPECT_EQ(loader.ActiveLoadProcessesCount(), 0);
  Frames(3);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(assets.store->Load<Note>("Cars/Red"), held);  // not freed under its holder

  // A new load of that path issues a new request; the waiting action runs after it.
  loader.LoadResourceAsync<Note>("Cars/Red", Record("b"));
  EXPECT_EQ(loader.ActiveLoadProcessesCount(), 1);
  Frames(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"b:red", "all"}));
}

TEST_F(Resources, ForgottenLoadLetsGoOfAnAssetNobodyElseHolds) {
  assets.Write("Cars/Blue.txt", "blue");
  // The shared pointer returned here dies with the statement, and a weak pointer keeps nothing
  // alive, so the test can tell when the store lets go.
  const std::weak_ptr<const Note> watch = assets.store->Load<Note>("Cars/Blue");  // only the store holds it
  ASSERT_FALSE(watch.expired());
  loader.LoadResourceAsync<Note>("Cars/Blue", Record("a"));
  // Forgets the load while its request is still under way. Two frames later the callback has not
  // run and the asset is freed, since nobody else holds it.
  loader.ClearLoadProcess("Cars/Blue");
  Frames(2);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(watch.expired());
}

TEST_F(Resources, ALoadAskedForAgainFromItsOwnCompletionIsCalledBack) {
  assets.Write("Cars/Red.txt", "red");
  loader.LoadResourceAsync<Note>("Cars/Red", [this](std::shared_ptr<const Note> note) {
    calls.push_back("first:" + note->text);
    // Asks for the same path while its first load is being completed. The new callback must not
    // get lost with the finishing process, and no process may remain open afterwards.
    loader.LoadResourceAsync<Note>("Cars/Red", Record("again"));
  });
  Frames(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first:red", "again:red"}));
  EXPECT_EQ(loader.ActiveLoadProcessesCount(), 0);
  loader.LoadResourceAsync<Note>("Cars/Red", Record("cached"));
  EXPECT_EQ(calls.back(), "cached:red");
}

TEST_F(Resources, DelayedWrapperDestroyedBeforeCompletionLeavesCommonEvenWithoutTheLayers) {
  assets.Write("PlayerCar.txt", "car");
  int done = 0;
  auto wrapper = std::make_unique<framework::DelayedResourceRequestWrapper<Note>>(
      assets.store->LoadAsync<Note>("PlayerCar"), [&](engine::ResourceRequest<Note>&) { ++done; });
  wrapper->Start([&] { ++done; });
  // Destroying the wrapper early takes it out of the Common layer. Both callbacks count into done,
  // so 0 proves that neither ran.
  wrapper.reset();
  Frames(3);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(framework::GetUpdater(framework::EUpdateLayer::Common).count(), 0u);

  wrapper = std::make_unique<framework::DelayedResourceRequestWrapper<Note>>(
      assets.store->LoadAsync<Note>("PlayerCar"), [&](engine::ResourceRequest<Note>&) { ++done; });
  wrapper->Start([&] { ++done; });
  // This time the wrapper is still registered when the layers vanish, so its destructor has to
  // manage without them.
  framework::StaticInstances::ResetForTests();  // the layers go first, as at process exit
  EXPECT_NO_THROW(wrapper.reset());
}

TEST_F(Resources, DelayedWrapperReportsOnCommonAndNotWhilePaused) {
  assets.Write("PlayerCar.txt", "car");
  // Keeps its own hold on the request, so the test can see it finish while the wrapper is still
  // waiting.
  auto request = assets.store->LoadAsync<Note>("PlayerCar");
  std::string asset;
  int done = 0;
  framework::DelayedResourceRequestWrapper<Note> wrapper(
      request, [&](engine::ResourceRequest<Note>& finished) { asset = finished.asset()->text; });
  wrapper.Start([&] { ++done; });
  // Pausing Common holds back the report but not the loading: the request is done after three
  // frames, and done is still 0.
  framework::GetUpdater(framework::EUpdateLayer::Common).Pause();
  Frames(3);
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(request->isDone());
  framework::GetUpdater(framework::EUpdateLayer::Common).Resume();
  // One frame after resuming, both callbacks have run and the wrapper has taken itself off the
  // layer, so a further frame reports nothing.
  Frame();
  EXPECT_EQ(asset, "car");
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(wrapper.IsRegistered());
  Frame();
  EXPECT_EQ(done, 1);
}

TEST_F(Resources, BundleVersionCodeIsReadOnceAndBadOrMissingTextGivesZero) {
  // Space and line break around the number are accepted.
  assets.Write("BundleVersionCode.txt", " 57\n", "generated");
  EXPECT_EQ(framework::BundleVersionCodeRuntimeAccessProvider::BundleVersionCode(), 57);
  // The file now says 58, but the cached 57 is returned until the statics are reset.
  assets.Write("BundleVersionCode.txt", "58", "generated");
  EXPECT_EQ(framework::BundleVersionCodeRuntimeAccessProvider::BundleVersionCode(), 57);

  struct Case {
    const char* text;
    int code;
  };
  // One sign is allowed, so "+12" gives 12, but "+-1" gives 0. The whole text has to be an
  // integer: "1.0" yields 0, not 1.
  for (const Case& c : {Case{"+12", 12}, Case{"-3", -3}, Case{"1.0", 0}, Case{"abc", 0}, Case{"", 0}, Case{"+-1", 0}}) {
    // Drops the cached code; otherwise the later cases would see the value of an earlier one.
    framework::StaticInstances::ResetForTests();
    assets.Write("BundleVersionCode.txt", c.text, "generated");
    EXPECT_EQ(framework::BundleVersionCodeRuntimeAccessProvider::BundleVersionCode(), c.code) << c.text;
  }
  framework::StaticInstances::ResetForTests();
  std::filesystem::remove(assets.base / "generated" / "BundleVersionCode.txt");
  EXPECT_EQ(framework::BundleVersionCodeRuntimeAccessProvider::BundleVersionCode(), 0);
  EXPECT_EQ(framework::BundleVersionCodeRuntimeAccessProvider::BundleVersionCode(), 0);
}

TEST(BundleVersionCodeAsset, TheBuildWritesTheProjectVersion) {
  const char* generated = std::getenv("RACE_GENERATED_ASSETS");
  // Needs the environment variable to name the folder of generated assets; without it the test
  // fails here and does not go on with a null path.
  ASSERT_NE(generated, nullptr);
  engine::ResourceStore store(engine::AssetRoots{generated, {}});
  const std::optional<std::string> text = store.LoadText("BundleVersionCode");
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "10000\n");
}

}  // namespace
