/*
 * Builds small UI trees, runs whole frames through a backend that counts what it is given, and
 * checks how quads are grouped into draw calls, culled and faded. Each test changes the tree,
 * calls Draw, then reads that frame's numbers from the backend, the UI system's stats or the
 * batcher's vertex list. The numbers describe the last frame, so a change shows up only after
 * another Draw. The fixture also owns the resource store and render pipeline and resets the
 * process-wide font library around each test.
 */
#include <gtest/gtest.h>

#include "engine/render/null_render_backend.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/texture2d.h"
#include "engine/resources/resource_store.h"
#include "engine/ui/text/font_library.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/scroll_rect.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/engine/ui/ui_demo_screen.h"
#include "tests/support/allocations/allocation_counter.h"

namespace {

using test::MakeRect;

class UiBatchingTest : public test::UiTest {
 protected:
  UiBatchingTest() { engine::FontLibrary::Reset(); }
  ~UiBatchingTest() override {
    // This body runs before the members are destroyed, so the engine shuts down while the store,
    // backend and pipeline still exist.
    engine.Shutdown();
    engine::FontLibrary::Reset();
  }
  engine::ResourceStore store{engine::AssetRoots::Find()};  // the game's fonts
  engine::NullRenderBackend backend;
  // Built on backend, so it has to stay declared after it: members are created in order and
  // destroyed in reverse.
  engine::RenderPipeline pipeline{backend};
  // The engine frame comes first, so the render pass sees the tree after this frame's updates.
  void Draw() {
    Frame();
    pipeline.Render();
  }
};

TEST_F(UiBatchingTest, ATypicalScreenIsAFewDrawCallsAndAnUnchangedOneCostsNoAllocation) {
  test::UiDemoScreen screen(MakeCanvas("Demo", 0, true), 200);
  Draw();
  // The first Draw builds every mesh; the second finds nothing changed, which is what the zero
  // rebuild count below relies on.
  Draw();
  EXPECT_LE(backend.lastFrame().uiDrawCalls, 8);
  // The lower bound keeps an empty screen from passing the draw call limit.
  EXPECT_GT(backend.lastFrame().uiQuads, 80);
  EXPECT_EQ(backend.lastFrame().uiDrawCalls, pipeline.lastFrameStats().uiDrawCalls);
  EXPECT_EQ(0, Ui().stats().rebuiltMeshes);
  EXPECT_FALSE(Ui().stats().rebatched);

  // Counted only after the warm-up frames. The loop calls the canvas update and the render
  // directly, so the rest of an engine frame cannot add allocations.
  const int64_t before = test::AllocationCount();
  for (int i = 0; i < 10; ++i) {
    Ui().UpdateCanvases();
    pipeline.Render();
  }
  EXPECT_EQ(before, test::AllocationCount());

  screen.labels[3]->SetColor(engine::Color::red);  // one label changes
  Draw();
  EXPECT_EQ(1, Ui().stats().rebuiltMeshes);
  EXPECT_FALSE(Ui().stats().laidOut) << "a colour is no size";
  EXPECT_TRUE(Ui().stats().rebatched);
  // Labels 0 to 19 sit on buttons, so index 30 is the column's "Label 10", whose size matters to a
  // layout group.
  screen.labels[30]->SetText("A much longer label than before");  // in the column: the layout follows
  Draw();
  EXPECT_TRUE(Ui().stats().laidOut);
  EXPECT_TRUE(Ui().stats().rebatched);
  EXPECT_LE(backend.lastFrame().uiDrawCalls, 8);
}

TEST_F(UiBatchingTest, QuadsMergeWhileTextureAndClipStayTheSameAndClippedOnesAreCulled) {
  engine::Canvas& canvas = MakeCanvas();
  auto a = std::make_shared<engine::Texture2D>(4, 4);
  auto b = std::make_shared<engine::Texture2D>(4, 4);
  auto raw = [&](engine::Component& parent, const char* name, engine::Vector2 at, std::shared_ptr<engine::Texture2D> t) {
    auto* image = MakeRect(parent, name, at, {100, 100}).gameObject().AddComponent<engine::RawImage>();
    image->SetTexture(std::move(t));
    return image;
  };
  // A B A B side by side: free to regroup; then an A over a B must stay above it.
  raw(canvas, "A1", {-300, 0}, a);
  raw(canvas, "B1", {-150, 0}, b);
  raw(canvas, "A2", {0, 0}, a);
  raw(canvas, "B2", {150, 0}, b);
  Draw();
  // The four squares span -350 to -250, -200 to -100, -50 to 50 and 100 to 200, so none overlap
  // and both A images can share one call.
  EXPECT_EQ(2, backend.lastFrame().uiDrawCalls);
  // A3 covers B2 exactly. Joining the first A batch would put it underneath, so the order becomes
  // A, B, A: three calls.
  raw(canvas, "A3", {150, 0}, a);
  Draw();
  EXPECT_EQ(3, backend.lastFrame().uiDrawCalls);
  engine::RectTransform& mask = MakeRect(canvas, "Mask", {0, -400}, {100, 100});
  mask.gameObject().AddComponent<engine::RectMask2D>();
  raw(mask, "Inside", {0, 0}, a);
  // Relative to the mask's centre this spans 250 to 350 vertically, while the mask ends at 50.
  raw(mask, "Outside", {0, 300}, a);
  Draw();
  EXPECT_EQ(4, backend.lastFrame().uiDrawCalls) << "the clipped image is a call of its own";
  EXPECT_EQ(6, backend.lastFrame().uiQuads) << "the one wholly outside its mask is not drawn";
}

TEST_F(UiBatchingTest, GroupAlphaMultipliesDownTheTreeUnlessAGroupIgnoresItsParents) {
  engine::Canvas& canvas = MakeCanvas();
  engine::RectTransform& window = MakeRect(canvas, "Window", {0, 0}, {600, 600});
  window.gameObject().AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
  engine::RectTransform& panel = MakeRect(window, "Panel", {0, 0}, {400, 400});
  panel.gameObject().AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
  MakeImage(panel, "Faded", {-100, 0}, {100, 100});
  auto* own = MakeImage(window, "Own", {100, 0}, {100, 100}).gameObject().AddComponent<engine::CanvasGroup>();
  own->SetIgnoreParentGroups(true);
  own->SetAlpha(0.8f);
  Draw();
  // Only the two images have quads, four vertices each: Faded fills 0 to 3 and Own 4 to 7. Faded
  // gets 0.5 * 0.5 * 255 = 63.75, rounded to 64; Own gets 0.8 * 255 = 204.
  const auto& vertices = Ui().batcher().list().vertices;
  ASSERT_EQ(8u, vertices.size());
  EXPECT_EQ(64, vertices[0].color.a) << "a quarter of 255";
  EXPECT_EQ(204, vertices[4].color.a) << "its own group only";
  // Zero at the window removes Faded, while Own ignores its parents and keeps its four vertices.
  window.gameObject().GetComponent<engine::CanvasGroup>()->SetAlpha(0.0f);
  Draw();
  EXPECT_EQ(4u, Ui().batcher().list().vertices.size()) << "fully faded graphics are not drawn";
}

}  // namespace
