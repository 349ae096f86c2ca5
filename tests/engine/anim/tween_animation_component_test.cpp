/*
 * Checks the component that plays a tween described by its fields, first built in code and then
 * from a JSON template. Both tests advance the engine in fixed steps and compare the object's
 * transform with values worked out by hand. The fields are in place before the object becomes
 * active, because enabling is what starts playback.
 */
#include <gtest/gtest.h>

#include "engine/anim/anim_components.h"
#include "engine/anim/tween_animation_component.h"
#include "engine/anim/tween_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/resources/template.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::TweenAnimationComponent;
using engine::Vector3;

class TweenAnimationComponentTest : public test::EngineTest {
 protected:
  void SetUp() override { engine::RegisterAnimComponents(); }
};

TEST_F(TweenAnimationComponentTest, PlaysOnEnablePausesWhileDisabledRestartsAndDiesWithItsObject) {
  auto* object = engine::GameObject::Create("Cannon", nullptr, false);
  auto* anim = object->AddComponent<TweenAnimationComponent>();
  anim->targetKind = engine::TweenTargetKind::LocalPosition;
  anim->useFrom = true;
  // Linear from 0 to 2 over one second, so y is twice the played time on the way out: 0.25 s gives
  // 0.5.
  anim->from = Vector3{0, 0, 0};
  anim->to = Vector3{0, 2, 0};
  anim->duration = 1.0f;
  anim->ease = engine::Ease::Linear;
  anim->loops = -1;
  anim->loopType = engine::LoopType::Yoyo;
  object->SetActive(true);
  Frame(0.25f);
  EXPECT_FLOAT_EQ(0.5f, object->transform().localPosition().y);

  object->SetActive(false);
  // These 0.5 s must not count as played time, or the later sums would be off.
  Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(0.5f, object->transform().localPosition().y) << "paused while disabled";
  anim->playOnEnable = false;
  object->SetActive(true);
  Frame(0.25f);
  EXPECT_FLOAT_EQ(0.5f, object->transform().localPosition().y) << "stays paused without playOnEnable";
  anim->Play();
  Frames(5, 0.25f);  // 1.5 s played: on the way back
  EXPECT_FLOAT_EQ(1.0f, object->transform().localPosition().y);

  // Restart writes the start value at once, without waiting for a frame.
  anim->Restart();
  EXPECT_FLOAT_EQ(0.0f, object->transform().localPosition().y);
  Frame(0.25f);
  EXPECT_FLOAT_EQ(0.5f, object->transform().localPosition().y);

  // The handle is copied out first because the component dies with its object; a stale handle can
  // still be asked whether it is active.
  const engine::Tween tween = anim->tween();
  engine::Destroy(object);
  Frame(0.25f);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(0, engine::TweenManager::Current().ActiveCount());
}

TEST_F(TweenAnimationComponentTest, TemplatesPlaceItWithItsFieldsAndCallItsOperations) {
  ASSERT_NE(nullptr, engine::ComponentRegistry::Find("TweenAnimationComponent"));
  EXPECT_NE(nullptr, engine::ComponentRegistry::Find("TweenAnimationComponent")->FindOperation("Restart"));
  // No start value is given, so the tween begins at the current scale of 1: halfway through its
  // 0.5 s it reaches 1.5.
  const auto parsed = engine::Template::Parse(R"({"template": {"name": "Dot", "components": [
      {"type": "TweenAnimationComponent", "fields": {"targetKind": 3, "to": {"x": 2, "y": 2, "z": 2},
       "duration": 0.5, "ease": 0}}]}})", "Test/Dot");
  ASSERT_TRUE(parsed);
  engine::GameObject* dot = parsed->Instantiate(nullptr);
  Frame(0.25f);
  EXPECT_FLOAT_EQ(1.5f, dot->transform().localScale().x);
  Frame(0.25f);
  EXPECT_FLOAT_EQ(2.0f, dot->transform().localScale().z);
}

}  // namespace
