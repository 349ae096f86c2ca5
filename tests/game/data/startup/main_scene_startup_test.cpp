// The main scene's start-up waits for its own scene only, and lets go of its subscription there.
#include "game/data/startup/main_scene_startup.h"

#include <gtest/gtest.h>

#include "framework/utils/static_instances.h"
#include "tests/support/engine_fixture.h"

namespace {

class MainSceneStartupTest : public test::EngineTest {
 protected:
  MainSceneStartupTest() {
    framework::StaticInstances::ResetForTests();
    engine.RegisterSceneBuilder("Other", [](engine::Scene&) {});
  }
  ~MainSceneStartupTest() override { framework::StaticInstances::ResetForTests(); }
};

TEST_F(MainSceneStartupTest, AnotherSceneLoadedFirstIsIgnored) {
  // Its own load fails (nobody builds "Main" yet), so only the "Other" scene arrives.
  std::make_shared<game::MainSceneStartup>("Main")->Start();
  engine.LoadScene("Other", engine::LoadSceneMode::Additive);
  ASSERT_EQ(engine.sceneLoaded.size(), 1u);
  Frame();
  EXPECT_NE(engine.GetSceneByName("Other"), nullptr);
  EXPECT_EQ(engine.sceneLoaded.size(), 1u) << "still waiting for its own scene";

  engine.RegisterSceneBuilder("Main", [](engine::Scene&) {});
  engine.LoadScene("Main");
  Frame();
  EXPECT_EQ(engine.sceneLoaded.size(), 0u);
}

}  // namespace
