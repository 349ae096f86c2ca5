// The progress bar and the chest: the next-item walk with its priorities, refusals, the bar's
// steps, the chest's due rule and its slots.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/progression/unlock_chest_helper.h"
#include "game/progression/unlock_common_helper.h"
#include "game/progression/unlock_progress_helper.h"
#include "tests/game/progression/progression_fixture.h"

namespace {

using game::ChestReward;
using game::EChestRewardType;
using game::ProgressReward;
using game::UnlockChestHelper;
using game::UnlockProgressHelper;
using Type = game::EUnlockableItemType;

// The two builders differ in the kind alone, so a currency entry can name a real item and show
// that the item is then ignored.
ChestReward ChestItem(Type type, int id) { return {EChestRewardType::Item, type, id, 100}; }
ChestReward ChestCurrency(Type type, int id) { return {EChestRewardType::Currency, type, id, 100}; }

// Gives short text such as "Skin 6", or "none" when nothing is offered. A plain reward converts to
// the optional, so it can be passed too.
std::string Text(const std::optional<ProgressReward>& reward) {
  return reward ? std::string(framework::EnumMemberName(reward->ItemType)) + " " + std::to_string(reward->ItemID)
                : "none";
}
std::string Text(const std::optional<ChestReward>& reward) {
  return reward ? std::string(framework::EnumMemberName(reward->ItemType)) + " " + std::to_string(reward->ItemID)
                : "none";
}

// Skins 5 and 6, neon 2 (and the starting items 1); skin 5 is owned.
class RewardListsTest : public test::ProgressionTest {
 protected:
  RewardListsTest() {
    SetSkins({test::MakeCosmetic<game::CarSkin>(1), test::MakeCosmetic<game::CarSkin>(5),
              test::MakeCosmetic<game::CarSkin>(6)});
    SetNeons({test::MakeCosmetic<game::CarNeon>(1), test::MakeCosmetic<game::CarNeon>(2)});
    profile().CarSkinDatas().Receive(5);
    // The order matters: skin 5 is at position 0, skin 6 at 1 and neon 2 at 2, and an entry
    // without an override has its position as its priority. Most tests below count on these
    // numbers.
    rewards().ProgressRewards = {{Type::Skin, 5}, {Type::Skin, 6}, {Type::Neon, 2}};
  }
  // Writes the override straight into the profile, with a priority of the test's choosing, where
  // RefuseItem would work one out.
  void Override(Type type, int id, int priority) {
    profile().UnlockableItemsUnlockPriorityOverridesData().AddItemUnlockPriorityOverride(type, id, priority);
  }
};

TEST_F(RewardListsTest, NextItemIsTheLowestPriorityNotOwned) {
  struct Case {
    const char* name;
    int skin6, neon2;  // overrides; -1: none
    const char* next;
  };
  // The lowest number wins. Without overrides skin 6 has 1 and neon 2 has 2; the second case makes
  // it 4 against 2, the third 1 against 0. The last two are ties, 2 against 2 and 7 against 7, and
  // the entry earlier in the list stays.
  const Case cases[] = {
      {"position is the priority", -1, -1, "Skin 6"},
      {"an override pushes an item back", 4, -1, "Neon 2"},
      {"an override pulls an item forward", -1, 0, "Neon 2"},
      // Neon 2 sits at position 2, counting the owned skin 5 before it: a tie, the earlier entry stays.
      {"positions count skipped entries", 2, -1, "Skin 6"},
      {"equal overrides keep the earlier entry", 7, 7, "Skin 6"},
  };
  for (const Case& c : cases) {
    profile().UnlockableItemsUnlockPriorityOverridesData() = {};
    // A fresh object goes through the same validation as a loaded one, which adds the per-type
    // entries that overrides are stored in. This also clears the previous case's overrides.
    profile().UnlockableItemsUnlockPriorityOverridesData().ValidateOnLoad();
    if (c.skin6 >= 0) Override(Type::Skin, 6, c.skin6);
    if (c.neon2 >= 0) Override(Type::Neon, 2, c.neon2);
    EXPECT_EQ(Text(UnlockProgressHelper::GetNextRewardItem()), c.next) << c.name;
  }
}

TEST_F(RewardListsTest, OverridesBelongToTheirItemType) {
  // If ids were matched without their type, skin 6 would get priority 9 and neon 2, with 2, would
  // be offered.
  Override(Type::Neon, 6, 9);  // neon 6 is not skin 6
  EXPECT_EQ(Text(UnlockProgressHelper::GetNextRewardItem()), "Skin 6");
}

TEST_F(RewardListsTest, NothingLeftWhenEveryItemIsOwned) {
  profile().CarSkinDatas().Receive(6);
  profile().CarNeonDatas().Receive(2);
  EXPECT_FALSE(UnlockProgressHelper::GetNextRewardItem().has_value());
}

TEST_F(RewardListsTest, ItemsTheCatalogueLacksAreLoggedAndNeverOffered) {
  // The walk has to pass two bad entries, an id missing from the catalogue and a number that is no
  // item type, and still reach the neon. Each leaves its own error in the log.
  rewards().ProgressRewards = {{Type::Skin, 99}, {static_cast<Type>(7), 6}, {Type::Neon, 2}};
  EXPECT_EQ(Text(UnlockProgressHelper::GetNextRewardItem()), "Neon 2");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't find CarSkin with ID: <b>99</b>"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "unknown item type 7"));
}

TEST_F(RewardListsTest, RefusedItemsGoBehindEveryOtherInRefusalOrder) {
  // The maximum starts from the number of entries, 3, not from the last position, 2. A refused
  // item gets the maximum plus one, here 4.
  EXPECT_EQ(game::UnlockCommonHelper::GetMaxUnlockPriorityOfProgressUnlockableItems(true), 3);
  UnlockProgressHelper::RefuseItem({Type::Skin, 6});
  EXPECT_EQ(Text(UnlockProgressHelper::GetNextRewardItem()), "Neon 2");
  // The refusal is already in the stored profile, without a separate save by the test.
  EXPECT_NE(SavedProfile().find(R"({"m_ItemID":6,"unlockPriorityOverride":4})"), std::string::npos);

  // The neon now gets 4 + 1 = 5. Both items are refused, so the one refused first, skin 6 with 4,
  // comes round again.
  UnlockProgressHelper::RefuseItem({Type::Neon, 2});
  EXPECT_EQ(game::UnlockCommonHelper::GetMaxUnlockPriorityOfProgressUnlockableItems(true), 5);
  // With false the overrides are left out and the list's own 3 remains.
  EXPECT_EQ(game::UnlockCommonHelper::GetMaxUnlockPriorityOfProgressUnlockableItems(false), 3);
  EXPECT_EQ(Text(UnlockProgressHelper::GetNextRewardItem()), "Skin 6");

  // The second refusal gives skin 6 the priority 5 + 1 = 6, which puts it behind the neon's 5.
  UnlockProgressHelper::RefuseItem({Type::Skin, 6});  // replaces its earlier override
  const auto* skins =
      profile().UnlockableItemsUnlockPriorityOverridesData().GetUnlockableItemsTypeUnlockPriorityOverridesData(
          Type::Skin);
  ASSERT_EQ(skins->ItemUnlockPriorityOverrides().size(), 1u);
  EXPECT_EQ(skins->ItemUnlockPriorityOverrides()[0].unlockPriorityOverride, 6);
  EXPECT_EQ(Text(UnlockProgressHelper::GetNextRewardItem()), "Neon 2");
}

TEST_F(RewardListsTest, ASavedPriorityArrayWithATypeTwiceIsRebuiltSoRefusalsHold) {
  // Four entries, but Neon twice and no Skin: a refusal of a skin would have nowhere to go.
  auto saved = std::make_unique<game::PlayerProfile>();
  // The types saved are 0, 1, 3 and 3, so the number of entries looks right and a check of the
  // count alone would miss the gap.
  ASSERT_TRUE(engine::FromJson(R"({"unlockableItemsUnlockPriorityOverridesData":{"unlockPriorityOverridesData":[
      {"m_UnlockableItemType":0,"itemUnlockPriorityOverrides":[]},{"m_UnlockableItemType":1,"itemUnlockPriorityOverrides":[]},
      {"m_UnlockableItemType":3,"itemUnlockPriorityOverrides":[{"m_ItemID":2,"unlockPriorityOverride":1}]},
      {"m_UnlockableItemType":3,"itemUnlockPriorityOverrides":[]}]},"savedDataVersion":300})",
                               *saved));
  // The profile is built by hand here, so the mark that its array came from a save is set by hand
  // too.
  saved->UnlockableItemsUnlockPriorityOverridesData().SetArrayWasSaved(true);
  saved->CarSkinDatas().Receive(5);
  // Installing the profile is what repairs the array, as the log line checked below shows.
  game::PlayerProfile::Set(std::move(saved));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "<size=16>Added new unlock priority override data [Skin]</size>"));
  const auto& entries = profile().UnlockableItemsUnlockPriorityOverridesData().Entries();
  ASSERT_EQ(entries.size(), 4u);
  // After the repair each entry sits at the index equal to its type's value.
  for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(static_cast<size_t>(entries[i].UnlockableItemType()), i);
  EXPECT_EQ(entries[3].ItemUnlockPriorityOverrides().size(), 1u);  // the first Neon entry is kept

  // The kept override gives neon 2 the priority 1, a tie with skin 6 at position 1. Had the
  // refusal been lost, the earlier skin 6 would still be offered.
  UnlockProgressHelper::RefuseItem({Type::Skin, 6});
  EXPECT_EQ(Text(UnlockProgressHelper::GetNextRewardItem()), "Neon 2");
}

TEST_F(RewardListsTest, TheChestListCountsEveryEntryAndOffersOnlyItems) {
  // The currency entry names skin 6, which the player lacks: it is still no item to offer.
  rewards().ChestRewards = {ChestCurrency(Type::Skin, 6), ChestItem(Type::Skin, 5), ChestItem(Type::Neon, 2),
                            ChestCurrency(Type::Skin, -1)};
  // Both currency entries are passed over and skin 5 is owned, which leaves the neon.
  EXPECT_EQ(Text(UnlockChestHelper::GetNextRewardItem()), "Neon 2");
  EXPECT_TRUE(UnlockChestHelper::AnyUnlockableItem());
  // The currency entries do count for the maximum: four entries give 4, so the refusal below is
  // stored with 5.
  EXPECT_EQ(game::UnlockCommonHelper::GetMaxUnlockPriorityOfCheckUnlockableItems(false), 4);
  UnlockChestHelper::RefuseItem(ChestItem(Type::Neon, 2));
  EXPECT_NE(SavedProfile().find(R"({"m_ItemID":2,"unlockPriorityOverride":5})"), std::string::npos);

  profile().CarNeonDatas().Receive(2);
  // Currency entries remain in the list, but they don't make an unlockable item.
  EXPECT_FALSE(UnlockChestHelper::GetNextRewardItem().has_value());
  EXPECT_FALSE(UnlockChestHelper::AnyUnlockableItem());
}

TEST_F(RewardListsTest, ProgressBarStepsAndRestartsWhenFull) {
  rewards().DefaultProgressUnlockStep = 0.5f;
  game::ProgressUnlockGameData bar;
  // The starting values of -1 can't come from the bar, so they show that the call wrote both
  // results.
  float start = -1.0f, next = -1.0f;
  ProgressReward item;
  ASSERT_TRUE(UnlockProgressHelper::ProceedUnlockable(bar, start, next, item));
  EXPECT_EQ(Text(item), "Skin 6");
  EXPECT_EQ(start, 0.0f);
  EXPECT_EQ(next, 0.5f);
  // The second step goes from 0.5 to 1.0 and the bar stays full; the restart waits for the next
  // call.
  ASSERT_TRUE(UnlockProgressHelper::ProceedUnlockable(bar, start, next, item));
  EXPECT_EQ(start, 0.5f);
  EXPECT_EQ(next, 1.0f);
  EXPECT_EQ(bar.CurrentProgress(), 1.0f);
  ASSERT_TRUE(UnlockProgressHelper::ProceedUnlockable(bar, start, next, item));  // full: restarts first
  EXPECT_EQ(start, 0.0f);
  EXPECT_EQ(next, 0.5f);
}

TEST_F(RewardListsTest, TenStepsOfATenthFillTheBarExactly) {
  // A tenth has no exact float value: adding 0.1f ten times in plain float gives about 1.0000001.
  // The exact comparison with 1 below therefore asks for more than plain adding.
  rewards().DefaultProgressUnlockStep = 0.1f;
  game::ProgressUnlockGameData bar;
  float start = 0.0f, next = 0.0f;
  ProgressReward item;
  for (int race = 1; race <= 9; ++race) {
    ASSERT_TRUE(UnlockProgressHelper::ProceedUnlockable(bar, start, next, item));
    // The bar must not look full one race early, so each of the first nine steps has to end below
    // 1.
    EXPECT_LT(next, 1.0f) << race;
  }
  ASSERT_TRUE(UnlockProgressHelper::ProceedUnlockable(bar, start, next, item));
  EXPECT_EQ(next, 1.0f);
  ASSERT_TRUE(UnlockProgressHelper::ProceedUnlockable(bar, start, next, item));
  EXPECT_EQ(start, 0.0f);
  // The new round begins with exactly one step, with no rest carried over from the last one.
  EXPECT_EQ(next, 0.1f);
}

TEST_F(RewardListsTest, NoProgressItemLeavesTheBarAlone) {
  profile().CarSkinDatas().Receive(6);
  profile().CarNeonDatas().Receive(2);
  game::ProgressUnlockGameData bar;
  // A part-filled bar shows that nothing is reset when no item is left. The two outputs are still
  // set to 0, so a caller doesn't read old values.
  bar.SetCurrentProgress(0.25f);
  float start = -1.0f, next = -1.0f;
  ProgressReward item;
  EXPECT_FALSE(UnlockProgressHelper::ProceedUnlockable(bar, start, next, item));
  EXPECT_EQ(start, 0.0f);
  EXPECT_EQ(next, 0.0f);
  EXPECT_EQ(bar.CurrentProgress(), 0.25f);
}

TEST_F(RewardListsTest, ChestIsDueFirstAfterTheFirstRacesThenEveryFewRaces) {
  // The first chest comes at exactly 2 races, whatever the counter says: 0 and 9 are both due.
  // After that the counter decides, with 5 too few and 6 or more enough. One race is too early
  // even with a counter of 9.
  rewards().LevelsToShowFirstChest = 2;
  rewards().ChestOpenLevelCount = 6;
  rewards().ChestRewards = {ChestItem(Type::Neon, 2)};
  struct Case {
    int completed, counter;
    bool due;
  };
  for (const Case& c : {Case{1, 9, false}, Case{2, 0, true}, Case{2, 9, true}, Case{3, 1, false}, Case{3, 5, false},
                        Case{3, 6, true}, Case{10, 7, true}}) {
    // Completed races add up in the profile, so each case starts with a new one.
    game::PlayerProfile::Set(std::make_unique<game::PlayerProfile>());
    for (int i = 0; i < c.completed; ++i) profile().OnLevelCompleted(i);
    const game::ChestUnlockGameData chest{false, c.counter};
    EXPECT_EQ(UnlockChestHelper::IsTimeToChest(chest), c.due) << c.completed << " races, counter " << c.counter;
  }
}

TEST_F(RewardListsTest, ChestStepCountsRacesAndResetsWhenItOpens) {
  rewards().LevelsToShowFirstChest = 2;
  rewards().ChestOpenLevelCount = 3;
  rewards().ChestRewards = {ChestItem(Type::Neon, 2), ChestCurrency(Type::Skin, 6)};
  // Three completed races are past the first chest's 2, so the counter rule with its limit of 3 is
  // the one tested.
  for (int i = 0; i < 3; ++i) profile().OnLevelCompleted(i);
  game::ChestUnlockGameData chest{true, 1};
  // The call counts the race first and then decides: 1 becomes 2, below 3, so no chest. The next
  // call reaches 3, opens the chest and sets the counter back to 0.
  EXPECT_FALSE(UnlockChestHelper::ProceedUnlockable(chest));
  EXPECT_EQ(chest.SinceLastOpenCounter, 2);
  EXPECT_TRUE(UnlockChestHelper::ProceedUnlockable(chest));
  EXPECT_EQ(chest.SinceLastOpenCounter, 0);

  profile().CarNeonDatas().Receive(2);  // only currency left: no chest
  // 5 becomes 6, twice the limit, yet no chest opens without an item to offer. The counter isn't
  // reset, as no chest was opened.
  chest.SinceLastOpenCounter = 5;
  EXPECT_FALSE(UnlockChestHelper::ProceedUnlockable(chest));
  EXPECT_EQ(chest.SinceLastOpenCounter, 6);
}

TEST_F(RewardListsTest, ChestItemSlotOnTheFirstChestAndAfter) {
  rewards().ChestCurrencyReward = 75;
  rewards().ChestRewards = {ChestItem(Type::Neon, 2)};
  struct Case {
    bool openedBefore;
    int draw;
    size_t itemSlot;
  };
  // On the first chest the item lies in slot 0 even with the highest draw here. Later chests put
  // it in slot 1 for draws up to 50 and in slot 2 from 51 on.
  for (const Case& c :
       {Case{false, 99, 0}, Case{true, 0, 1}, Case{true, 50, 1}, Case{true, 51, 2}, Case{true, 99, 2}}) {
    std::optional<ChestReward> item;
    // The draw is passed in, so the slot doesn't depend on chance. The item comes back through the
    // third argument as well as in its slot.
    const std::vector<ChestReward> slots = UnlockChestHelper::GetSortedRewards(c.openedBefore, 3, item, c.draw);
    ASSERT_EQ(slots.size(), 3u);
    ASSERT_EQ(Text(item), "Neon 2");
    for (size_t i = 0; i < slots.size(); ++i) {
      const bool isItem = i == c.itemSlot;
      EXPECT_EQ(slots[i].Type, isItem ? EChestRewardType::Item : EChestRewardType::Currency) << c.draw << " slot " << i;
      if (!isItem) {
        // The slots around the item take their amount from ChestCurrencyReward.
        EXPECT_EQ(slots[i].CurrencyAmount, 75);
      }
    }
  }
}

TEST_F(RewardListsTest, ChestWithoutAnItemHoldsOnlyCurrency) {
  rewards().ChestRewards = {ChestCurrency(Type::Skin, 6)};
  std::optional<ChestReward> item;
  // Three slots are asked for, but two come back: the place meant for the item is left out, not
  // filled with more currency.
  const std::vector<ChestReward> slots = UnlockChestHelper::GetSortedRewards(false, 3, item);
  EXPECT_FALSE(item.has_value());
  ASSERT_EQ(slots.size(), 2u);
  EXPECT_EQ(slots[0].Type, EChestRewardType::Currency);
  EXPECT_EQ(slots[1].Type, EChestRewardType::Currency);
}

TEST_F(RewardListsTest, AOneSlotChestHoldsJustTheItem) {
  rewards().ChestRewards = {ChestItem(Type::Neon, 2)};
  std::optional<ChestReward> item;
  // In a chest of three a draw of 10 would put the item in slot 1. With one slot there is no such
  // place, so the item has to end up in slot 0.
  const std::vector<ChestReward> slots = UnlockChestHelper::GetSortedRewards(true, 1, item, 10);
  ASSERT_EQ(slots.size(), 1u);
  EXPECT_EQ(slots[0].Type, EChestRewardType::Item);
}

}  // namespace
