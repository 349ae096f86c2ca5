/*
 * Checks when scene loads and unloads take effect and which objects survive them. SetUp registers
 * builders that each create one named object, so looking up that name tells whether the scene's
 * content is present. LoadScene only queues the work and a later frame carries it out, so tests
 * call Frame() before checking, while UnloadScene is checked right after the call.
 */
#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::LoadSceneMode;
using engine::Ref;

class SceneTest : public test::EngineTest {
 protected:
  void SetUp() override {
    engine.RegisterSceneBuilder("MainScene", [](engine::Scene&) { GameObject::Create("level"); });
    engine.RegisterSceneBuilder("Overlay", [](engine::Scene&) { GameObject::Create("overlay"); });
  }
};

TEST_F(SceneTest, SingleLoadHappensOnALaterFrameAndKeepsOnlyPersistentObjects) {
  // Held through a Ref because the load destroys this object: the Ref then tests false, where a
  // raw pointer would dangle.
  Ref<GameObject> temporary = GameObject::Create("temporary");
  GameObject* persistent = GameObject::Create("ticker");
  engine.DontDestroyOnLoad(*persistent);
  std::vector<std::string> loaded;
  engine.sceneLoaded.Subscribe([&](engine::Scene& scene, LoadSceneMode) { loaded.push_back(scene.name()); });

  auto operation = engine.LoadScene("MainScene");
  EXPECT_FALSE(operation->isDone);
  EXPECT_TRUE(loaded.empty());
  Frame();
  EXPECT_TRUE(operation->isDone);
  EXPECT_TRUE(operation->succeeded);
  EXPECT_EQ(loaded, (std::vector<std::string>{"MainScene"}));
  EXPECT_FALSE(temporary);
  EXPECT_EQ(GameObject::Find("ticker"), persistent);
  EXPECT_NE(GameObject::Find("level"), nullptr);
  EXPECT_EQ(engine.activeScene().name(), "MainScene");
  EXPECT_EQ(GameObject::Find("level")->scene(), &engine.activeScene());
}

TEST_F(SceneTest, AdditiveLoadKeepsTheActiveSceneAndUnloadRemovesItsObjects) {
  engine.LoadScene("MainScene");
  Frame();
  engine.LoadScene("Overlay", LoadSceneMode::Additive);
  Frame();
  EXPECT_EQ(engine.activeScene().name(), "MainScene");
  ASSERT_NE(GameObject::Find("overlay"), nullptr);
  engine::Scene* overlay = engine.GetSceneByName("Overlay");
  // ASSERT rather than EXPECT, since the pointer is dereferenced next.
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->GetRootGameObjects().size(), 1u);
  engine.UnloadScene(*overlay);
  EXPECT_EQ(GameObject::Find("overlay"), nullptr);
  EXPECT_NE(GameObject::Find("level"), nullptr);
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndLeavesTheWorldAsItWas) {
  GameObject::Create("kept");
  auto operation = engine.LoadScene("NoSuchScene");
  Frame();
  // A failed load still completes, so callers must read succeeded as well as isDone. The current
  // scene is left standing.
  EXPECT_TRUE(operation->isDone);
  EXPECT_FALSE(operation->succeeded);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NoSuchScene"));
  EXPECT_NE(GameObject::Find("kept"), nullptr);
}

}  // namespace
