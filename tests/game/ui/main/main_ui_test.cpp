// The main scene's UI root: windows from their templates under the windows layer, inactive until
// asked, found by the controller; a template that is missing or holds no window is logged and
// left out; the flow's windows go to the controller while it lives.
#include <gtest/gtest.h>

#include <string_view>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "game/ui/recording_window_controller.h"
#include "game/ui/windows/tutorial_window_base.h"
#include "tests/game/ui/window_screenshot_fixture.h"

namespace {

constexpr std::string_view kTutorial = "UI/Tutorials/SwipeToMoveTutorialUI";

class MainUiTest : public test::WindowScreenshotTest {};

TEST_F(MainUiTest, WindowsStandInactiveUnderTheLayerAndTheControllerFindsThem) {
  game::RecordingWindowController recording;
  const std::string_view templates[] = {"UI/Windows/NoSuchWindow", kTutorial};
  game::UIController& controller = BuildUi(templates);

  EXPECT_TRUE(log.Contains("[MainUI] No window template at \"UI/Windows/NoSuchWindow\""));
  engine::Transform* windows = root().transform().Find("Windows");
  ASSERT_NE(nullptr, windows);
  ASSERT_EQ(1, windows->childCount()) << "the missing one is left out";
  EXPECT_FALSE(windows->GetChild(0)->gameObject().activeSelf());
  EXPECT_NE(nullptr, controller.GetWindow<game::TutorialWindowBase>());
  EXPECT_NE(nullptr, root().transform().Find("Tutorials"));
  EXPECT_EQ(&controller, game::IWindowController::Current()) << "the flow's windows go to the real UI";
  EXPECT_EQ(engine::ScaleMode::ScaleWithScreenSize, root().GetComponent<engine::CanvasScaler>()->uiScaleMode());

  engine::Destroy(&root());
  Frame();
  EXPECT_EQ(&recording, game::IWindowController::Current()) << "the stand-in answers again";
}

TEST_F(MainUiTest, TheGamesWindowTemplatesAllLoad) {
  BuildUi();
  EXPECT_FALSE(log.Contains("[MainUI]"));
  EXPECT_EQ(static_cast<int>(game::MainUiWindowTemplates().size()), root().transform().Find("Windows")->childCount());
}

// The fixture itself on a tall screen: a window shown over the UI lands on screen inside the
// notch-free area.
TEST_F(MainUiTest, AShownWindowIsDrawnOnATallScreen) {
  if (!OpenScreen(540, 1170)) return;
  const std::string_view templates[] = {kTutorial};
  game::UIController& controller = BuildUi(templates);
  controller.GetWindow<game::TutorialWindowBase>()->Show(nullptr);
  Settle();
  Shoot("main_ui_tutorial");
  engine::RectTransform& hint = Rect("Windows/SwipeToMoveTutorialUI/Hint");
  EXPECT_TRUE(InsideSafeArea(hint));
  const engine::Color32 panel = At(CentreOf(hint));
  EXPECT_LT(panel.r, 120) << "the dark hint panel";
}

}  // namespace
