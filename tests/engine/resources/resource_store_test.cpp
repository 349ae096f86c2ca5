/*
 * Exercises ResourceStore on real files in a temporary folder, and the search for the asset roots.
 * Tests write files through AssetFolder, load them by a path without extension and check the
 * result, the log and the identity of what comes back. Data assets stay loaded once read, whereas
 * templates are shared handles that can be freed by UnloadUnusedAssets. Asynchronous requests
 * finish only when a frame runs. The AssetRoots tests change process-wide state, namely the
 * environment, the working folder and the executable folder source, and put it back before they
 * end.
 */
#include <sys/stat.h>

#include <cstdlib>
#include <optional>

#include <gtest/gtest.h>

#include "engine/resources/template.h"
#include "tests/engine/resources/asset_folder.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::ResourceRequest;
using engine::Template;

// A data asset: the names passed to visit are the JSON keys. A key absent from the file leaves the
// member at its initial value, so the defaults here are part of what is tested.
struct Tuning {
  int m_OpponentCarsNumber = 0;
  float SpawnAreaTrackWidthFactor = 0.8f;
  template <class V>
  void visit(V& v) {
    v("m_OpponentCarsNumber", m_OpponentCarsNumber);
    v("SpawnAreaTrackWidthFactor", SpawnAreaTrackWidthFactor);
  }
};

// A second, unrelated data type, used to ask for a loaded asset under the wrong type.
struct Other {
  int value = 0;
  template <class V>
  void visit(V& v) {
    v("value", value);
  }
};

class ResourceStoreTest : public test::EngineTest {
 protected:
  // Must be declared before the reference below, which is bound to the store it owns.
  test::AssetFolder assets;
  engine::ResourceStore& store = *assets.store;
};

TEST_F(ResourceStoreTest, DataAssetIsLoadedOnceAndPinned) {
  assets.Write("Parameters/GlobalGameParameters.json", R"({"m_OpponentCarsNumber":5})");
  Tuning* first = store.LoadData<Tuning>("Parameters/GlobalGameParameters");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->m_OpponentCarsNumber, 5);
  EXPECT_EQ(first->SpawnAreaTrackWidthFactor, 0.8f);
  // The file is rewritten after this edit, so a reload would give 1 and a new object. The
  // unchanged pointer and the value 9 show that neither the unload nor the second load touched the
  // asset.
  first->m_OpponentCarsNumber = 9;  // remote imports edit in place
  assets.Write("Parameters/GlobalGameParameters.json", R"({"m_OpponentCarsNumber":1})");
  store.UnloadUnusedAssets();
  Tuning* second = store.LoadData<Tuning>("Parameters/GlobalGameParameters");
  EXPECT_EQ(second, first);
  EXPECT_EQ(second->m_OpponentCarsNumber, 9);
  // The store made by the fixture is also the current one, so code that reaches it through
  // Current() shares the same assets.
  EXPECT_EQ(engine::ResourceStore::Current().LoadData<Tuning>("Parameters/GlobalGameParameters"), first);
}

// A pipe, a device or an oversized file in the asset folder is refused, never read without end.
TEST_F(ResourceStoreTest, FilesThatNeverEndOrAreTooLargeAreRefused) {
  // This local capture hides the fixture's log of the same name.
  engine::LogCapture log;
  std::filesystem::create_directories(assets.base / "source" / "Data");
  // Opening a pipe for reading normally blocks until someone writes, so a store that simply opened
  // it would hang the test here rather than fail it.
  ASSERT_EQ(mkfifo((assets.base / "source" / "Data" / "Pipe.json").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", assets.base / "source" / "Data" / "Zero.txt");
  // One byte over the default limit of 8388608 bytes, the smallest size that has to be refused.
  assets.Write("Data/Big.txt", std::string(engine::ResourceStore::kMaxTextBytes + 1, 'x'));
  assets.Write("Data/Small.txt", "small");
  EXPECT_EQ(store.LoadText("Data/Pipe"), std::nullopt);
  EXPECT_EQ(store.LoadText("Data/Zero"), std::nullopt);
  EXPECT_EQ(store.LoadText("Data/Big"), std::nullopt);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "holds more than 8388608 bytes"));
  // The limit belongs to the call: the same file loads once the caller allows one byte more.
  EXPECT_EQ(store.LoadText("Data/Big", engine::ResourceStore::kMaxTextBytes + 1), std::string(engine::ResourceStore::kMaxTextBytes + 1, 'x'));
  EXPECT_EQ(store.LoadText("Data/Small"), "small");
}

TEST_F(ResourceStoreTest, MissingOrWronglyTypedResourcesGiveNull) {
  assets.Write("Parameters/A.json", R"({"value":1})");
  assets.Write("Parameters/Broken.json", R"({"value":)");
  // This load must succeed first, so that the next line asks for an asset already held as Other
  // and gets null instead of a wrongly cast pointer.
  ASSERT_NE(store.LoadData<Other>("Parameters/A"), nullptr);
  EXPECT_EQ(store.LoadData<Tuning>("Parameters/A"), nullptr);
  EXPECT_EQ(store.LoadData<Tuning>("Parameters/Missing"), nullptr);
  EXPECT_EQ(store.Load<Template>("Parameters/A"), nullptr);
  EXPECT_EQ(store.Load<Template>("Missing"), nullptr);
  EXPECT_FALSE(store.LoadText("Missing"));
  // A missing resource or a wrong type is an ordinary answer and logs nothing. The check has to
  // stand before the broken file is loaded, which does log.
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(store.LoadData<Other>("Parameters/Broken"), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Data asset Parameters/Broken could not be read"));
}

TEST_F(ResourceStoreTest, GeneratedRootIsSearchedFirstAndFoldersMergeBothRoots) {
  assets.Write("BundleVersionCode.txt", "57\n", "generated");
  assets.Write("BundleVersionCode.txt", "1\n");
  // Both roots hold this file; 57 comes from the generated one.
  EXPECT_EQ(store.LoadText("BundleVersionCode"), "57\n");
  assets.Write("Catalogue/b.json", R"({"value":2})");
  assets.Write("Catalogue/a.json", R"({"value":1})", "generated");
  assets.Write("Catalogue/c.json", R"({"value":3})", "generated");
  assets.Write("Catalogue/notes.txt", "ignored");
  assets.Write("Catalogue/Deeper/d.json", R"({"value":4})");
  // The names come out sorted across both roots and without extension. The text file fails the
  // extension filter, and d.json is left out because subfolders are not searched.
  EXPECT_EQ(store.ListFolder("Catalogue/", ".json"), (std::vector<std::string>{"Catalogue/a", "Catalogue/b", "Catalogue/c"}));
  std::vector<int> values;
  // The values follow the same order as the listing, although b was written first and lives in the
  // other root.
  for (Other* other : store.LoadAllData<Other>("Catalogue")) values.push_back(other->value);
  EXPECT_EQ(values, (std::vector<int>{1, 2, 3}));
}

TEST_F(ResourceStoreTest, PathsThatCouldLeaveTheRootAreRefusedAndLogged) {
  assets.Write("Inside.json", R"({"value":1})");
  // Lands beside the source root, in the test's own folder. The file really exists, so a null
  // result comes from the refusal and not from a missing file.
  assets.Write("../outside.json", R"({"value":2})", "source");
  std::filesystem::create_symlink(assets.base / "outside.json", assets.base / "source" / "Linked.json");
  // Covers parent steps at the start and in the middle, absolute and drive paths, a backslash,
  // doubled slashes and a leading dot. Linked has a harmless name but is a symbolic link to the
  // file outside, so checking the text of the path is not enough.
  const char* refused[] = {"../outside",  "Parameters/../../outside", "/etc/passwd", "C:/Windows/win",
                           "Parameters\\A", "a//b",                  "./Inside",    "",
                           "Linked"};
  for (const char* path : refused) {
    SCOPED_TRACE(path);
    // Cleared for each path, so a refusal logged for an earlier one cannot satisfy the check
    // below.
    log.Clear();
    EXPECT_EQ(store.LoadData<Other>(path), nullptr);
    EXPECT_EQ(store.Load<Template>(path), nullptr);
    EXPECT_FALSE(store.LoadText(path));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Refused resource path"));
  }
  EXPECT_TRUE(store.LoadAll<Template>("../").empty());
  EXPECT_NE(store.LoadData<Other>("Inside"), nullptr);
}

// The smallest useful template file; its contents do not matter to the tests of timing and
// lifetime.
constexpr const char* kTinyTemplate = R"({"template":{"name":"Thing"}})";

TEST_F(ResourceStoreTest, AsyncLoadsCompleteOnALaterFrameInRequestOrder) {
  assets.Write("A.json", kTinyTemplate);
  assets.Write("B.json", kTinyTemplate);
  std::vector<std::string> completed;
  std::shared_ptr<ResourceRequest<Template>> late;
  auto a = store.LoadAsync<Template>("A");
  auto missing = store.LoadAsync<Template>("Missing");
  auto b = store.LoadAsync<Template>("B");
  // The handlers capture locals by reference, which holds because the requests complete inside
  // this test.
  for (auto* request : {a.get(), missing.get(), b.get()})
    request->completed.Subscribe([&](ResourceRequest<Template>& done) {
      completed.push_back(done.path());
      // Starts a load from within a completion handler. It must wait for the next frame instead of
      // joining the batch being completed, or a handler that keeps asking for more could hold up
      // the frame.
      if (done.path() == "B") late = store.LoadAsync<Template>("A");
    });
  EXPECT_FALSE(a->isDone());
  EXPECT_TRUE(completed.empty());

  Frame();
  // A missing resource keeps its place in the order and completes like the others, with a null
  // asset.
  EXPECT_EQ(completed, (std::vector<std::string>{"A", "Missing", "B"}));
  EXPECT_TRUE(a->isDone() && missing->isDone() && b->isDone());
  ASSERT_NE(a->asset(), nullptr);
  EXPECT_EQ(missing->asset(), nullptr);
  ASSERT_NE(late, nullptr);
  EXPECT_FALSE(late->isDone());
  Frame();
  EXPECT_TRUE(late->isDone());
  // Both requests for A end up with the same template object.
  EXPECT_EQ(late->asset(), a->asset());
}

TEST_F(ResourceStoreTest, RequestMadeDuringAFrameCompletesOnTheNextOne) {
  assets.Write("A.json", kTinyTemplate);
  // One frame has already run when the request is made, so it cannot be finished by that frame.
  Frame();
  auto request = store.LoadAsync<Template>("A");
  EXPECT_FALSE(request->isDone());
  Frame();
  EXPECT_TRUE(request->isDone());
}

TEST_F(ResourceStoreTest, TemplateIsFreedOnlyWhenNothingHoldsIt) {
  assets.Write("LevelPrefabs/Level01.json", kTinyTemplate);
  engine::TemplateHandle held = store.Load<Template>("LevelPrefabs/Level01");
  ASSERT_NE(held, nullptr);
  // A weak pointer watches the template without keeping it alive, so it expires exactly when the
  // last holder lets go.
  std::weak_ptr<const Template> watch = held;
  auto request = store.LoadAsync<Template>("LevelPrefabs/Level01");
  Frame();
  EXPECT_EQ(request->asset(), held);

  // The handle in held protects the template from this unload, and loading again gives the same
  // object.
  store.UnloadUnusedAssets();
  EXPECT_EQ(store.Load<Template>("LevelPrefabs/Level01"), held);
  held.reset();
  store.UnloadUnusedAssets();
  EXPECT_FALSE(watch.expired()) << "the request still holds it";
  // Release gives up the request's hold. The store still has the template, so it takes one more
  // unload to free it.
  request->Release();
  EXPECT_FALSE(watch.expired()) << "kept until unused assets are unloaded";
  store.UnloadUnusedAssets();
  EXPECT_TRUE(watch.expired());
  // Freed does not mean gone for good: the next load reads the file again.
  EXPECT_NE(store.Load<Template>("LevelPrefabs/Level01"), nullptr);
}

// Restores an environment variable when it leaves scope.
class ScopedEnvironment {
 public:
  // Passing null removes the variable for the scope. The old value is copied, since the text
  // getenv points to may change once setenv runs.
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  // A variable that was not set before is removed again, not left behind with some value.
  ~ScopedEnvironment() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the callers pass string
  // literals.
  const char* name_;
  // Empty when the variable was not set at all, which is a different case from being set to
  // nothing.
  std::optional<std::string> old_;
};

TEST(AssetRootsTest, EnvironmentNamesBothRoots) {
  ScopedEnvironment source("RACE_ASSETS", "/data/assets");
  ScopedEnvironment generated("RACE_GENERATED_ASSETS", "/data/build/assets");
  // The test creates neither folder: the paths are taken from the environment as they are given.
  const engine::AssetRoots roots = engine::AssetRoots::Find();
  EXPECT_EQ(roots.source, "/data/assets");
  EXPECT_EQ(roots.generated, "/data/build/assets");
}

TEST(AssetRootsTest, BuildTreeFindsItsOwnAndTheSourceTreesAssets) {
  // Both variables are removed so that a developer's own settings cannot decide the result.
  ScopedEnvironment source("RACE_ASSETS", nullptr);
  ScopedEnvironment generated("RACE_GENERATED_ASSETS", nullptr);
  const engine::AssetRoots roots = engine::AssetRoots::Find();
  EXPECT_EQ(roots.source.filename(), "assets");
  // CMakeLists.txt marks the source tree and CMakeCache.txt the build tree, so the test needs no
  // fixed path for either.
  EXPECT_TRUE(std::filesystem::exists(roots.source.parent_path() / "CMakeLists.txt")) << roots.source;
  EXPECT_EQ(roots.generated.filename(), "assets");
  EXPECT_TRUE(std::filesystem::exists(roots.generated.parent_path() / "CMakeCache.txt")) << roots.generated;
}

// An installed game keeps both kinds of asset in one folder beside its executable; an executable
// anywhere else (a copied build, another working folder) still finds the roots of its build.
TEST(AssetRootsTest, AssetsBesideTheExecutableWinOverTheBuildsOwn) {
  const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "asset-roots-installed";
  // Clears what an interrupted earlier run may have left, since the folder name is fixed and a
  // leftover assets folder would spoil the first half.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  // Asked before the assets folder exists, so the answer falls back to the build's roots.
  const engine::AssetRoots elsewhere = engine::AssetRoots::ForExecutableIn(folder);
  EXPECT_TRUE(std::filesystem::exists(elsewhere.source.parent_path() / "CMakeLists.txt")) << elsewhere.source;
  EXPECT_TRUE(std::filesystem::exists(elsewhere.generated.parent_path() / "CMakeCache.txt")) << elsewhere.generated;

  std::filesystem::create_directories(folder / "assets");
  const engine::AssetRoots installed = engine::AssetRoots::ForExecutableIn(folder);
  EXPECT_EQ(installed.source, folder / "assets");
  // One folder serves both kinds of asset, so the generated root stays empty.
  EXPECT_TRUE(installed.generated.empty());
  std::filesystem::remove_all(folder);
}

// Only a platform knows where the executable is. Without one (a headless run) an assets folder in
// the working folder is not taken for an installed game's; with one, its answer is used.
TEST(AssetRootsTest, WithoutAPlatformTheWorkingFolderIsNeverTheInstalledGame) {
  ScopedEnvironment source("RACE_ASSETS", nullptr);
  ScopedEnvironment generated("RACE_GENERATED_ASSETS", nullptr);
  const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "asset-roots-working";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "assets");
  // Remembered because the working folder belongs to the whole process and later tests depend on
  // it.
  const std::filesystem::path working = std::filesystem::current_path();
  std::filesystem::current_path(folder);

  // Null stands for a run without a platform. The assets folder in the working folder is then
  // ignored, though it looks just like an installed one.
  engine::AssetRoots::SetExecutableFolderSource(nullptr);
  const engine::AssetRoots headless = engine::AssetRoots::Find();
  // Static so that the lambda can use it without a capture. It is assigned on its own line because
  // a static initialiser would run only once, even if the test is repeated.
  static std::filesystem::path s_Executable;
  s_Executable = folder;
  engine::AssetRoots::SetExecutableFolderSource([] { return s_Executable; });
  const engine::AssetRoots installed = engine::AssetRoots::Find();
  engine::AssetRoots::SetExecutableFolderSource(nullptr);
  // The working folder is put back before the temporary one is removed, so the process never
  // stands in a deleted folder. The results are already in locals and can be checked afterwards.
  std::filesystem::current_path(working);
  std::filesystem::remove_all(folder);

  EXPECT_TRUE(std::filesystem::exists(headless.generated.parent_path() / "CMakeCache.txt")) << headless.generated;
  EXPECT_EQ(installed.source, folder / "assets");
  EXPECT_TRUE(installed.generated.empty());
}

}  // namespace
