/*
 * Checks helpers around engine components in small scenes built by each test: the search for the
 * root canvas, playing and naming animation clips, switching off particle emission, and mapping a
 * canvas point into the main camera's world. Where a helper cannot give a result, the tests expect
 * null, false, or a zero vector with a logged error.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/utils/engine_component_extensions.h"
#include "framework/utils/helpers.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::GameObject;

class EngineComponentExtensionsTest : public test::EngineTest {};

TEST_F(EngineComponentExtensionsTest, FirstRootCanvasSkipsNestedCanvases) {
  GameObject* root = GameObject::Create("root");
  auto* rootCanvas = root->AddComponent<engine::Canvas>();
  GameObject* panel = GameObject::Create("panel", &root->transform());
  panel->AddComponent<engine::Canvas>();
  GameObject* button = GameObject::Create("button", &panel->transform());
  // The search starts at the button, passes the nested canvas on panel and ends at the one on
  // root. An object with no canvas above it gives null.
  EXPECT_EQ(framework::GetFirstRootCanvasInParent(button->transform()), rootCanvas);
  EXPECT_EQ(framework::GetFirstRootCanvasInParent(GameObject::Create("loose")->transform()), nullptr);
}

TEST_F(EngineComponentExtensionsTest, ClipNamesCompareIgnoringCaseAndPlayAppliesTheFirstFrame) {
  auto controller = std::make_shared<engine::AnimatorController>();
  engine::AnimatorLayer& layer = controller->AddLayer("Base");
  layer.AddState("Idle", 1.0f, true);
  layer.AddState("Showing", 0.5f);
  auto* animator = GameObject::Create("window")->AddComponent<engine::Animator>();
  animator->SetController(controller);
  // No frame runs between this call and the checks, so the helper itself must advance the animator
  // far enough for the new state to be readable.
  framework::PlayAnimationAndUpdateAnimator(*animator, engine::Animator::StringToHash("Showing"));
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, engine::Animator::StringToHash("Showing"));
  const std::string clip = animator->GetCurrentClipName(0);
  std::string shouted = clip;
  // std::toupper is undefined for negative values other than EOF, and char may be signed, hence
  // the cast to unsigned char first.
  for (char& c : shouted) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_TRUE(framework::IsAnimationClipCurrentlyPlaying(*animator, shouted, 0));
  EXPECT_FALSE(framework::IsAnimationClipCurrentlyPlaying(*animator, "Idle", 0));
  // Only one layer was added to the controller, so index 3 names none; the answer is false and not
  // an error.
  EXPECT_FALSE(framework::IsAnimationClipCurrentlyPlaying(*animator, shouted, 3));
  framework::DisableAnimator(*animator);
  EXPECT_FALSE(animator->enabled());
}

TEST_F(EngineComponentExtensionsTest, DisablingEmissionKeepsLiveParticles) {
  GameObject* effect = GameObject::Create("effect");
  auto* own = effect->AddComponent<engine::ParticleSystem>();
  auto* child = GameObject::Create("sparks", &effect->transform())->AddComponent<engine::ParticleSystem>();
  own->Play();
  child->Play();
  Frames(10, 0.1f);
  const int alive = own->particleCount();
  // Without live particles the last comparison would be 0 against 0 and prove nothing, so the test
  // stops here in that case.
  ASSERT_GT(alive, 0);
  // Called on the parent object alone, yet it must reach the particle system on the child as well.
  framework::DisableParticlesEmission(*effect);
  EXPECT_FALSE(own->emission().enabled);
  EXPECT_FALSE(child->emission().enabled);
  EXPECT_EQ(own->particleCount(), alive);
}

TEST_F(EngineComponentExtensionsTest, MainCameraIsCachedUntilDestroyedAndUiPointsMapThroughIt) {
  GameObject* first = GameObject::Create("camera");
  first->SetTag("MainCamera");
  auto* camera = first->AddComponent<engine::Camera>();
  EXPECT_EQ(framework::Helpers::MainCamera(), camera);
  // The first camera is cached by now. Once its object is destroyed, the next lookup has to search
  // again and find the replacement, not return the old pointer.
  engine::Destroy(first);
  GameObject* second = GameObject::Create("camera 2");
  second->SetTag("MainCamera");
  auto* replacement = second->AddComponent<engine::Camera>();
  EXPECT_EQ(framework::Helpers::MainCamera(), replacement);

  GameObject* canvasObject = GameObject::Create("canvas");
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  // A canvas of 540 by 960 centred on (270, 480) spans 0 to 540 and 0 to 960. The point (270, 480)
  // is therefore (0.5, 0.5) of the viewport, and (540, 960) is (1, 1).
  canvasObject->AddComponent<engine::RectTransform>()->SetSizeDelta({540.0f, 960.0f});
  canvasObject->transform().SetPosition({270.0f, 480.0f, 0.0f});
  // The canvas centre is the middle of the viewport; its top-right corner the viewport's.
  const engine::Vector3 centre = framework::Helpers::UIWorildPosToCameraWorldPos({270.0f, 480.0f, 0.0f}, *canvas, nullptr);
  const engine::Vector3 corner = framework::Helpers::UIWorildPosToCameraWorldPos({540.0f, 960.0f, 0.0f}, *canvas, nullptr);
  const engine::Vector3 expectedCentre = replacement->ViewportToWorldPoint({0.5f, 0.5f, 0.0f});
  const engine::Vector3 expectedCorner = replacement->ViewportToWorldPoint({1.0f, 1.0f, 0.0f});
  EXPECT_NEAR(engine::Vector3::Distance(centre, expectedCentre), 0.0f, 1e-4f);
  EXPECT_NEAR(engine::Vector3::Distance(corner, expectedCorner), 0.0f, 1e-4f);

  // With no width or height a point has no relative place on the canvas, so the helper returns
  // zero and logs an error.
  canvasObject->GetComponent<engine::RectTransform>()->SetSizeDelta({0.0f, 0.0f});
  EXPECT_EQ(framework::Helpers::UIWorildPosToCameraWorldPos({1.0f, 1.0f, 0.0f}, *canvas, nullptr), engine::Vector3::zero);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UIWorildPosToCameraWorldPos"));
}

}  // namespace
