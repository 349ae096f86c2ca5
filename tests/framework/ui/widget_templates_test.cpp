/*
 * Checks that widgets can be built from a JSON template and that a UI particle renderer turns live
 * particles into quads. The template test registers the widget types, parses a window,
 * instantiates it and reads fields back from the created components, including references between
 * objects. The renderer test places particles by hand and compares the mesh corners after a frame.
 */
#include <vector>

#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "engine/resources/template.h"
#include "engine/ui/ui_particle_renderer.h"
#include "framework/ui/adaptive_canvas_scaler.h"
#include "framework/ui/animated_button.h"
#include "framework/ui/currency_animator.h"
#include "framework/ui/progress_bar_widget.h"
#include "framework/ui/safe_area.h"
#include "framework/ui/ui_widget_components.h"
#include "tests/framework/ui/widgets_fixture.h"

namespace {

using engine::Vector2;

class WidgetTemplatesTest : public test::WidgetsTest {
 protected:
  void SetUp() override {
    WidgetsTest::SetUp();
    // Has to come before a template is parsed, since the type names in the JSON are looked up
    // among the registered components.
    framework::RegisterUiWidgetComponents();
  }
};

TEST_F(WidgetTemplatesTest, AWindowTemplatePlacesWidgetsWithTheirFields) {
  // The id "fill" is used by both the bar and the currency animator, so this one template covers
  // plain values, nested records and references to another object. The bar and the coins come
  // after the object they name.
  const auto parsed = engine::Template::Parse(R"({"template": {"name": "Window", "components": [
      {"type": "RectTransform"},
      {"type": "AdaptiveCanvasScaler", "fields": {"matchWidthOrHeight": 0.5,
        "a_WidthHeightMatchValueByAspectData": {"aspect": 1.5, "matchWidthOrHeight": 1.0},
        "b_WidthHeightMatchValueByAspectData": {"aspect": 2.5, "matchWidthOrHeight": 0.0}}},
      {"type": "Canvas"}],
    "children": [
      {"name": "Fill", "id": "fill", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"type": 3}}]},
      {"name": "Bar", "components": [{"type": "RectTransform"},
        {"type": "ProgressBarWidget", "fields": {"progressBarFill": "fill", "fillType": 2, "m_NormalizedValue": 0.4}}]},
      {"name": "Next", "components": [{"type": "RectTransform"}, {"type": "Image"},
        {"type": "AnimatedButton", "fields": {"Interactable": false, "onClickAnimationProperty": {"propertyName": "Click"}}}]},
      {"name": "Safe", "components": [{"type": "RectTransform"},
        {"type": "SafeAreaFitter", "fields": {"ignoreBottom": true, "minAnchorRestriction": {"x": 1, "y": 1}}}]},
      {"name": "Coins", "components": [{"type": "RectTransform"},
        {"type": "CurrencyAnimator", "fields": {"CurrencyImage": "coin", "CurrencySpawnRadius": 80.0, "targetObject": "fill"}}]},
      {"name": "Sparks", "components": [{"type": "RectTransform"}, {"type": "UiParticleRenderer"}]}
    ]}})", "Tests/Window");
  ASSERT_NE(nullptr, parsed);
  // A template can parse and still have logged errors, so the log is checked too; the first line
  // is printed to show what went wrong.
  EXPECT_EQ(0, log.Count(engine::LogLevel::Error)) << (log.lines().empty() ? "" : log.lines().front().text);
  engine::GameObject* window = parsed->Instantiate();
  auto* scaler = window->GetComponent<framework::AdaptiveCanvasScaler>();
  ASSERT_NE(nullptr, scaler);
  EXPECT_EQ(2.5f, scaler->b_WidthHeightMatchValueByAspectData.aspect);
  auto* bar = window->GetComponentInChildren<framework::ProgressBarWidget>();
  ASSERT_NE(nullptr, bar);
  ASSERT_NE(nullptr, bar->fill());
  EXPECT_EQ(0.4f, bar->NormalizedValue());
  // No frame has run and no value has been set from code, so the fill amount can only come from
  // the bar applying its loaded value on creation.
  EXPECT_EQ(0.4f, bar->fill()->fillAmount()) << "shown once when created";
  auto* button = window->GetComponentInChildren<framework::AnimatedButton>();
  ASSERT_NE(nullptr, button);
  EXPECT_FALSE(button->Interactable());
  EXPECT_EQ("Click", button->clickAnimationProperty().propertyName);
  auto* fitter = window->GetComponentInChildren<framework::SafeAreaFitter>();
  ASSERT_NE(nullptr, fitter);
  EXPECT_TRUE(fitter->ignoreBottom);
  EXPECT_EQ(Vector2(1, 1), fitter->minAnchorRestriction);
  auto* coins = window->GetComponentInChildren<framework::CurrencyAnimator>();
  ASSERT_NE(nullptr, coins);
  EXPECT_EQ(80.0f, coins->CurrencySpawnRadius);
  // The same id gives each field the component it needs: an image for the bar's fill and a
  // rectangle for the animator's target. Comparing the two shows that they belong to the same
  // object.
  EXPECT_EQ(bar->fill()->rectTransform(), coins->targetObject.get());
  EXPECT_NE(nullptr, window->GetComponentInChildren<engine::UiParticleRenderer>());
}

class UiParticleRendererTest : public test::WidgetsTest {};

TEST_F(UiParticleRendererTest, UiParticlesAreQuadsAtTheLiveParticlesInCanvasSpace) {
  engine::Canvas& canvas = MakeCanvas();
  engine::RectTransform& rect = test::MakeRect(canvas, "Sparks", {100, 0}, {200, 200});
  auto* renderer = rect.gameObject().AddComponent<engine::UiParticleRenderer>();
  auto* system = rect.gameObject().AddComponent<engine::ParticleSystem>();
  system->main().playOnAwake = false;
  system->main().startSpeed = 0.0f;
  system->main().startSize = 20.0f;
  system->main().maxParticles = 8;
  // With emission off and start speed zero, the only particles are the three emitted below, and
  // they stay where they are put.
  system->emission().enabled = false;
  renderer->SetParticleSystem(system);
  Frame();
  EXPECT_TRUE(renderer->mesh().empty());

  system->Emit(3);
  std::vector<engine::Particle> particles(3);
  system->GetParticles(particles);
  // The array is a copy, so the move reaches the system only through SetParticles. Moving just the
  // second one shows that each quad follows its own particle.
  particles[1].position = particles[1].position + engine::Vector3{50, -30, 0};
  system->SetParticles(particles, 3);
  Frame();
  EXPECT_EQ(3, renderer->drawnParticleCount());
  const auto& vertices = renderer->mesh().vertices();
  // Four corners for each of the three particles, so the second particle's quad starts at index 4.
  ASSERT_EQ(12u, vertices.size());
  // Corners in the rectangle's own space: around its pivot, the moved one 50 across and 30 down.
  EXPECT_EQ(Vector2(-10, -10), vertices[0].position);
  EXPECT_EQ(Vector2(10, 10), vertices[2].position);
  // The second particle's centre is at (50, -30) and half of the start size 20 is 10, which puts
  // its first corner at (40, -40). The rectangle's own x of 100 does not appear in the vertices.
  EXPECT_EQ(Vector2(40, -40), vertices[4].position);

  system->Clear();
  Frame();
  EXPECT_TRUE(renderer->mesh().empty()) << "the last particle gone, nothing is drawn";
}

}  // namespace
