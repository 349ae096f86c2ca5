// The boss ladder over the shipped eight bosses: which bosses it lists after T bosses passed, in
// which states, widths and sibling order, long careers included; the defeat, scroll and unlock
// sequence once shown, ending once; a boss without a catalogue entry left out.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/rect_transform.h"
#include "game/flow/boss/boss_fight_helper.h"
#include "game/ui/boss/boss_map_screen_ui.h"
#include "tests/game/ui/boss/boss_window_fixture.h"

namespace {

using game::BossMapItem;
using game::BossMapScreenUI;
using State = BossMapItem::EState;

class BossLadderTest : public test::BossWindowsTest {
 protected:
  void SetUp() override {
    BossWindowsTest::SetUp();
    // One window serves the whole test. Showing it again rebuilds its list, so items taken from an
    // earlier showing must not be used after the next Show.
    ladder = &MakeWindow<BossMapScreenUI>("BossMapScreenUI");
  }

  // The callback captures the fixture and adds to completed, which is not reset between showings.
  // A test that shows the ladder twice therefore expects 2 in the end.
  std::shared_ptr<game::BossMapScreenUIParameters> Record() {
    auto record = std::make_shared<game::BossMapScreenUIParameters>();
    record->UnlockAnimationCompleted = [this] { ++completed; };
    return record;
  }

  const std::vector<engine::Ref<BossMapItem>>& Items() const { return ladder->List()->SpawnedItems(); }
  // Dereferences the catalogue entry without a check, so the index has to belong to a boss that is
  // in the catalogue.
  static std::string BossName(int index) { return game::BossFightHelper::GetBossParameters(index)->Name; }
  static float Width(const BossMapItem& item) { return item.GetComponent<engine::RectTransform>()->rect().width; }

  BossMapScreenUI* ladder = nullptr;
  int completed = 0;
};

TEST_F(BossLadderTest, TheRangeAndTheBossIndexWrapFollowTheBossesPassed) {
  struct Case {
    // T is totalPassed and M is maxBossIndex. The range counts along the whole career without
    // wrapping, while defeated is a position within the range: T - 1 - minIndex. For T = 6 the
    // last beaten boss has career index 5 and the range starts at 2, so it stands at position 3.
    int totalPassed, maxBossIndex, minIndex, maxIndex, defeated;
  };
  // Beyond the formula's reach (T > M + 8) the range still ends on the boss after the one beaten.
  for (const Case c : {Case{1, 7, 0, 11, 0}, Case{4, 7, 0, 11, 3}, Case{5, 7, 1, 12, 3}, Case{6, 7, 2, 13, 3},
                       Case{10, 7, 6, 15, 3}, Case{15, 7, 11, 15, 3}, Case{16, 7, 12, 16, 3}, Case{40, 7, 36, 40, 3},
                       Case{3, 0, 0, 4, 2}, Case{30, 0, 26, 30, 3}}) {
    // All three start at -1, a value no row expects, so an output left unwritten fails the
    // comparison.
    int minIndex = -1, maxIndex = -1, defeated = -1;
    BossMapScreenUI::CalculateBossIndexesForUIView(c.totalPassed, c.maxBossIndex, minIndex, maxIndex, defeated);
    EXPECT_EQ(minIndex, c.minIndex) << "T = " << c.totalPassed << ", M = " << c.maxBossIndex;
    EXPECT_EQ(maxIndex, c.maxIndex) << "T = " << c.totalPassed << ", M = " << c.maxBossIndex;
    EXPECT_EQ(defeated, c.defeated) << "T = " << c.totalPassed << ", M = " << c.maxBossIndex;
  }
  struct Wrap {
    int index, maxBossIndex, boss;
  };
  // The wrap is the remainder by M + 1: index 13 with M = 7 gives 13 % 8 = 5, and with M = 0 every
  // index gives 0. M = -1 means an empty list, where the divisor would be zero, and the expected
  // answer is 0.
  for (const Wrap w : {Wrap{0, 7, 0}, Wrap{7, 7, 7}, Wrap{8, 7, 0}, Wrap{13, 7, 5}, Wrap{40, 7, 0}, Wrap{5, 0, 0}, Wrap{3, -1, 0}})
    EXPECT_EQ(BossMapScreenUI::GetBossIndexFromRelativeToCurrentIndex(w.index, w.maxBossIndex), w.boss)
        << w.index << " of " << w.maxBossIndex + 1;
}

TEST_F(BossLadderTest, ItListsTheBeatenBossesBelowTheOneJustBeatenAndTheBossesToCome) {
  // The counts and boss indexes in the table below hold only for eight bosses, so a change to the
  // shipped list stops the test here with a clear reason.
  ASSERT_EQ(game::BossFightHelper::MaxBossIndex(), 7) << "the shipped list has eight bosses";
  struct Case {
    int totalPassed;
    size_t count;
    // The first career index wrapped into the list. For T = 43 the range is 39 to 43, so there are
    // 5 items and the first is boss 39 % 8 = 7.
    int firstBoss;
    int defeated;  // position of the boss just beaten
  };
  for (const Case c : {Case{1, 12, 0, 0}, Case{6, 12, 2, 3}, Case{10, 10, 6, 3}, Case{15, 5, 3, 3}, Case{16, 5, 4, 3},
                       Case{43, 5, 7, 3}}) {
    SCOPED_TRACE("T = " + std::to_string(c.totalPassed));
    boss().TotalBossPassedCount = c.totalPassed;
    ladder->Show(Record());
    Frame();  // the items made by the last showing go at the frame's end
    const auto& items = Items();
    ASSERT_EQ(items.size(), c.count);
    EXPECT_EQ(ladder->CurrentlyDefeatedBossIndexInUIList(), c.defeated);
    EXPECT_EQ(ladder->List()->transform().Find("Viewport/Content")->childCount(), static_cast<int>(c.count));
    // The last item is locked in every case, as defeated is at most 3 and the shortest list has 5
    // items. It therefore still has the template's width, against which the others are measured.
    const float templateWidth = Width(*items.back());
    for (size_t k = 0; k < items.size(); ++k) {
      const BossMapItem& item = *items[k];
      EXPECT_EQ(item.Name(), BossName((c.firstBoss + static_cast<int>(k)) % 8)) << "item " << k;
      const State expected = static_cast<int>(k) < c.defeated ? State::Defeated : static_cast<int>(k) == c.defeated ? State::Current : State::Locked;
      EXPECT_EQ(item.State(), expected) << "item " << k;
      if (expected == State::Defeated)
        EXPECT_FLOAT_EQ(Width(item), BossMapItem::kDefeatedWidth) << "item " << k;
      else
        EXPECT_FLOAT_EQ(Width(item), templateWidth) << "item " << k;
      // The sibling order is the reverse of the list order: of 12 items, item 0 has sibling index
      // 11 and item 11 has index 0.
      EXPECT_EQ(item.transform().GetSiblingIndex(), static_cast<int>(items.size() - 1 - k)) << "the earliest at the bottom";
    }
    EXPECT_GT(templateWidth, BossMapItem::kDefeatedWidth);
    // The boss just beaten and the next one to race.
    EXPECT_EQ(items[c.defeated]->Name(), BossName((c.totalPassed - 1) % 8));
    // For T = 6 the list starts at boss 2, so position 3 holds boss 5, which is (6 - 1) % 8, and
    // position 4 holds boss 6, which is 6 % 8.
    EXPECT_EQ(items[c.defeated + 1]->Name(), BossName(c.totalPassed % 8));
  }
}

TEST_F(BossLadderTest, OnceShownItPlaysTheDefeatScrollsToTheNextBossUnlocksItAndEndsOnce) {
  boss().TotalBossPassedCount = 6;
  ShowAndSettle(*ladder, Record());
  // For T = 6 the boss just beaten is at position 3 and the next one at 4. These references are
  // used only until the second Show further down, which builds new items.
  BossMapItem& beaten = *Items()[3];
  BossMapItem& next = *Items()[4];
  engine::Transform& stamp = *beaten.transform().Find("Stamp");
  engine::Transform& lockedLook = *next.transform().Find("LockedLook");
  EXPECT_EQ(stamp.localScale().x, 0.0f);

  // The runs add up: the checks fall at about 0.9, 1.2, 1.9 and 2.5 seconds after the show has
  // settled. A change to the length of one step of the sequence can move several of them.
  Run(0.9);
  EXPECT_EQ(stamp.localScale().x, 0.0f) << "the defeat waits a second after the show";
  Run(0.3);
  EXPECT_GT(stamp.localScale().x, 0.5f) << "the defeat effect plays";
  EXPECT_EQ(lockedLook.localScale().x, 1.0f);
  Run(0.7);
  EXPECT_LT(lockedLook.localScale().x, 1.0f) << "the next boss unlocks after the scroll";
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(next.State(), State::Locked) << "the plays change the look only through the effects";
  Run(0.6);
  EXPECT_EQ(completed, 1) << "about 2.25 s after the show";
  // Keeps running well past the end, to show that the callback does not come a second time.
  Run(3.0);
  EXPECT_EQ(completed, 1);

  // The next boss was scrolled into the view's middle.
  auto* viewport = ladder->List()->transform().Find("Viewport")->gameObject().GetComponent<engine::RectTransform>();
  // The position is that of the pivot, so the offset leads from there to the middle: half the
  // height up for a pivot at 0, nothing at 0.5, half the height down at 1.
  const float middle = viewport->transform().position().y + (0.5f - viewport->pivot().y) * viewport->rect().height;
  EXPECT_NEAR(next.transform().position().y, middle, 40.0f);

  // Shown again with a new record: built afresh, ends once more.
  ladder->Hide();
  Run(0.5);
  boss().TotalBossPassedCount = 7;
  ShowAndSettle(*ladder, Record());
  // For T = 7 the range is 3 to 14, again 12 items; leftovers of the first showing would raise the
  // number.
  EXPECT_EQ(Items().size(), 12u);
  Run(3.0);
  EXPECT_EQ(completed, 2);
}

TEST_F(BossLadderTest, WithoutARecordTheSequenceEndsWithoutACallback) {
  boss().TotalBossPassedCount = 2;
  // The plain base record has no UnlockAnimationCompleted, so the sequence has to reach its end
  // with nothing to call and leave the window shown.
  ShowAndSettle(*ladder, std::make_shared<game::UIWindowParameters>());
  EXPECT_EQ(Items().size(), 12u);
  Run(3.0);
  EXPECT_EQ(completed, 0);
  EXPECT_TRUE(ladder->IsShowed());
}

TEST_F(BossLadderTest, ABossMissingFromTheCatalogueIsLoggedAndLeftOut) {
  std::erase_if(game::The::BossBank().Bosses, [](const game::BossParameters& b) { return b.Type == game::EBoss::Pepe; });
  boss().TotalBossPassedCount = 6;  // bosses 2 to 7, then 0 to 5: Pepe (4) twice
  ShowAndSettle(*ladder, Record());
  EXPECT_TRUE(log.Contains("No boss parameters for boss Pepe"));
  ASSERT_EQ(Items().size(), 10u);
  // Searched by state and not by a fixed position, because the entry left out shifts the items
  // after it. Boss 5 would be at position 3 and moves to 2, and the Current state has to move with
  // it.
  const auto current = std::find_if(Items().begin(), Items().end(), [](const auto& item) { return item->State() == State::Current; });
  ASSERT_NE(current, Items().end());
  EXPECT_EQ((*current)->Name(), BossName(5));
  EXPECT_EQ((*current)->Name(), Items()[2]->Name()) << "bosses 2, 3, then the one just beaten";
  Run(3.0);
  EXPECT_EQ(completed, 1);
}

}  // namespace
