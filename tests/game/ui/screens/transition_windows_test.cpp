/*
 * Checks the two windows that cover the game while work runs behind them. A held operation lets
 * the test choose the moment of completion, and one shared routine takes either window through two
 * showings: work starts after the cover is shown, and the cover lifts after the work reports back.
 * Further tests cover drawing order, animations of zero length and a showing without an operation.
 * The controller first shows an ordinary screen, so that the covers have something beneath them.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator_controller_json.h"
#include "engine/serialize/json_text.h"
#include "game/ui/screens/level_transition_window_ui.h"
#include "game/ui/screens/location_transition_screen_ui.h"
#include "tests/game/ui/screens/screens_fixture.h"

namespace {

// Reports completion only when the test says so.
struct HeldOperation : framework::IDelayedOperation {
  int starts = 0;
  framework::IDelayedOperation::Action completion;
  void Start(Action callback) override {
    ++starts;
    completion = std::move(callback);
  }
  void Complete() {
    // The field is emptied before the callback runs. A second Complete therefore does nothing, and
    // a callback that started this operation again would not have its new completion wiped
    // afterwards.
    Action callback = std::move(completion);
    completion = nullptr;
    if (callback) callback();
  }
};

// Works for any record type with a delayedOperation field, which is what lets both windows share
// one routine.
template <class Record>
std::shared_ptr<Record> RecordWith(std::shared_ptr<HeldOperation> operation) {
  auto record = std::make_shared<Record>();
  record->delayedOperation = std::move(operation);
  return record;
}

class TransitionWindowsTest : public test::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    screen = &AddWindow<test::ScreenA>("Screen");
    level = &AddShippedWindow<game::LevelTransitionWindowUI>("LevelTransitionWindowUI");
    location = &AddShippedWindow<game::LocationTransitionScreenUI>("LocationTransitionScreenUI");
    controller = &MakeController();
    controller->ChangeScreenUITo(screen, nullptr, false);
    Settle();
  }

  test::ScreenA* screen = nullptr;
  game::LevelTransitionWindowUI* level = nullptr;
  game::LocationTransitionScreenUI* location = nullptr;
  game::UIController* controller = nullptr;
};

// Both covers: the work starts once covered, the cover lifts when the work ends, and a late or
// repeated completion does nothing.
template <class Window, class Record>
void CoverRunsItsOperation(Window& window, const std::function<void()>& settle) {
  // The caller passes settle in because this free function has no access to the fixture's frame
  // helpers, and because the zero-length test needs a different wait.
  auto operation = std::make_shared<HeldOperation>();
  window.Show(RecordWith<Record>(operation));
  EXPECT_EQ(0, operation->starts) << "not while the cover still fades in";
  settle();
  ASSERT_EQ(1, operation->starts) << "started once the cover is shown";
  EXPECT_TRUE(window.IsShowed());
  // Copied before Complete, which moves the stored callback out. The copy is kept to be fired
  // later, during the second showing.
  auto stale = operation->completion;
  operation->Complete();
  // Read before settling, so the operation has to be dropped when the hide begins, not when its
  // animation ends.
  EXPECT_FALSE(window.HasOperation()) << "the operation is forgotten at the hide";
  settle();
  EXPECT_FALSE(window.IsActive()) << "the cover lifts when the work reports completion";

  // The same window is used again with a new operation. Only this one's completion may lift the
  // cover now, so a completion has to be tied to the showing that started it.
  auto second = std::make_shared<HeldOperation>();
  window.Show(RecordWith<Record>(second));
  settle();
  ASSERT_EQ(1, second->starts);
  stale();  // the first showing's completion, once more
  EXPECT_TRUE(window.IsShowed()) << "an earlier showing's completion does not lift this cover";
  second->Complete();
  settle();
  EXPECT_FALSE(window.IsActive());
}

TEST_F(TransitionWindowsTest, TheLevelCoverStartsItsOperationOnlyOnceShown) {
  CoverRunsItsOperation<game::LevelTransitionWindowUI, game::LevelTransitionWindowUIParameters>(*level, [this] { Settle(); });
  EXPECT_EQ(screen, controller->CurrentUI()) << "shown over the current screen, which stays current";
}

TEST_F(TransitionWindowsTest, TheLocationCoverDoesTheSameDrawnAboveEveryWindow) {
  // Moves the cover to the lowest place first, so the final index can only come from showing it.
  // With three children, for example, index 0 has to become 2.
  location->transform().SetAsFirstSibling();
  CoverRunsItsOperation<game::LocationTransitionScreenUI, game::LocationTransitionScreenUIParameters>(*location, [this] { Settle(); });
  EXPECT_EQ(windowsLayer->transform().childCount() - 1, location->transform().GetSiblingIndex());
}

// A cover authored with show and hide animations of no length still covers first, then lifts.
TEST_F(TransitionWindowsTest, ACoverWhoseAnimationsTakeNoTimeStillStartsItsWorkOnceShown) {
  std::string error;
  // Showing and Hiding have no length but still carry their callback events, and they return to
  // Hidden only on the AnimationCompleted trigger. The cover thus gets the same signals as with a
  // real animation, only without time between them.
  auto instant = engine::AnimatorControllerFromJson(engine::Json::parse(R"({
    "name": "Instant", "parameters": [{"name": "AnimationCompleted", "type": "Trigger"}],
    "layers": [{"name": "Base", "states": [
      {"name": "Hidden", "length": 0},
      {"name": "Showing", "length": 0, "events": [{"time": 1.0, "function": "ShowedCallback"}],
       "transitions": [{"to": "Hidden", "conditions": [{"mode": "If", "parameter": "AnimationCompleted"}]}]},
      {"name": "Hiding", "length": 0, "events": [{"time": 1.0, "function": "HiddenCallback"}],
       "transitions": [{"to": "Hidden", "conditions": [{"mode": "If", "parameter": "AnimationCompleted"}]}]}]}]})"),
                                                    &error);
  ASSERT_NE(nullptr, instant) << error;
  level->animator()->SetController(instant);
  // Two frames replace Settle as the wait, which also limits how long an instant cover may take to
  // show or hide. The shared routine still expects no start directly after Show, even though the
  // animation has no length.
  CoverRunsItsOperation<game::LevelTransitionWindowUI, game::LevelTransitionWindowUIParameters>(*level, [this] { Frames(2); });
}

TEST_F(TransitionWindowsTest, ACoverShownWithoutAnOperationLiftsAgainWithALogLine) {
  // The first Settle gives the cover time to show and the second gives it time to hide again,
  // which nothing here asks for.
  level->Show(nullptr);
  Settle();
  Settle();
  EXPECT_FALSE(level->IsActive());
  EXPECT_TRUE(log.Contains("[LevelTransitionWindowUI] Shown without an operation; hiding"));
}

}  // namespace
