/*
 * Checks the tutorial overlays that the controller makes on the tutorials layer and the profile's
 * record that keeps one from showing twice. Showing adds a child to the layer, and hiding plays
 * out before that child is destroyed, so the tests count children after Settle. Each test has its
 * own temporary storage folder and a new profile, so completed tutorials do not carry over.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/anim/anim_components.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/text_label.h"
#include "game/data/profile/player_profile.h"
#include "game/ui/windows/tutorial_window_base.h"
#include "tests/game/ui/windows/window_fixture.h"

namespace {

class TutorialTest : public test::WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    engine::RegisterAnimComponents();
    // mkdtemp writes the final name over the six X characters in place, so it needs this writable
    // string, which afterwards holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "tutorial-data-XXXXXX").string();
    ASSERT_NE(nullptr, mkdtemp(pattern.data()));
    dataFolder = pattern;
    engine::KeyValueStore::SetShared(engine::KeyValueStore::Open(dataFolder / engine::KeyValueStore::kFileName));
    game::PlayerProfile::Set(std::make_unique<game::PlayerProfile>());
    controller = &MakeController();
  }
  void TearDown() override {
    WindowsTest::TearDown();
    game::PlayerProfile::Set(nullptr);
    engine::KeyValueStore::SetShared(nullptr);
    // Comes last, once the shared store that was opened in this folder has been let go.
    std::filesystem::remove_all(dataFolder);
  }

  // The last child is the one drawn on top; an empty layer gives null.
  engine::GameObject* Overlay() const {
    const engine::Transform& layer = tutorialsLayer->transform();
    return layer.childCount() > 0 ? &layer.GetChild(layer.childCount() - 1)->gameObject() : nullptr;
  }

  std::filesystem::path dataFolder;
  game::UIController* controller = nullptr;
};

TEST_F(TutorialTest, TheSwipeOverlayIsMadeOnTopShownAndGoneAfterItsFirstHide) {
  // This extra child proves that the overlay goes after existing ones. It also counts below: 2
  // with the overlay, 1 once the overlay is gone.
  engine::GameObject::Create("Earlier", &tutorialsLayer->transform());
  controller->ShowTutorial(game::ETutorialType::SwipeToMoveTutorial);
  engine::GameObject* overlay = Overlay();
  ASSERT_NE(nullptr, overlay);
  EXPECT_EQ("SwipeToMoveTutorialUI", overlay->name()) << "drawn over the layer's earlier children";
  auto* window = overlay->GetComponent<game::TutorialWindowBase>();
  ASSERT_NE(nullptr, window);
  Settle();
  EXPECT_TRUE(window->IsShowed());
  auto* label = overlay->GetComponentInChildren<engine::TextLabel>();
  ASSERT_NE(nullptr, label);
  EXPECT_EQ("Swipe to move", label->text()) << "localized, falling back on its default";

  controller->ShowTutorial(game::ETutorialType::SwipeToMoveTutorial);  // shown already: the same one
  EXPECT_EQ(2, tutorialsLayer->transform().childCount());

  // The Ref turns false when its object is destroyed, which the raw overlay pointer could not
  // tell.
  engine::Ref<engine::GameObject> first = overlay;
  controller->HideTutorial(game::ETutorialType::SwipeToMoveTutorial);
  Settle();
  EXPECT_FALSE(first) << "destroyed after its hide";

  controller->ShowTutorial(game::ETutorialType::SwipeToMoveTutorial);
  ASSERT_NE(nullptr, Overlay());
  EXPECT_NE(first.get(), Overlay());
  controller->ClearTutorialUIIfAny();
  Settle();
  EXPECT_EQ(1, tutorialsLayer->transform().childCount());
}

// The tutorial counts as completed as soon as it is shown, before any hide, so the second call
// leaves the layer empty.
TEST_F(TutorialTest, ShowIfNotCompletedShowsOnceInThePlayersLife) {
  game::ShowIfNotCompleted(game::ETutorialType::SwipeToMoveTutorial);
  EXPECT_EQ(1, tutorialsLayer->transform().childCount());
  EXPECT_TRUE(game::PlayerProfile::Current()->IsTutorialCompleted(game::ETutorialType::SwipeToMoveTutorial));
  controller->ClearTutorialUIIfAny();
  Settle();
  game::ShowIfNotCompleted(game::ETutorialType::SwipeToMoveTutorial);
  EXPECT_EQ(0, tutorialsLayer->transform().childCount());
}

TEST_F(TutorialTest, ATypeWithoutAWindowNameShowsNothing) {
  // The test relies on 7 having no window name; giving that value a window would break it.
  controller->ShowTutorial(static_cast<game::ETutorialType>(7));
  EXPECT_EQ(0, tutorialsLayer->transform().childCount());
  EXPECT_EQ("", game::GetTutorialWindowName(static_cast<game::ETutorialType>(7)));
}

}  // namespace
