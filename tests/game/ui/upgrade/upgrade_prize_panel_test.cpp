// Prize bubbles over the tier bar: each over the stick that wins it, the last-stage prize over the
// last stick the bar shows, and bad authored data (a type without a template, a stick beyond the
// bar) logged and left without a bubble.
#include "game/ui/upgrade/upgrade_prize_panel.h"

#include <gtest/gtest.h>

#include "tests/game/ui/upgrade/upgrade_fixture.h"

namespace {

using game::CarUpgradePrize;
using PrizeType = game::CarUpgradePrize::PrizeType;

class UpgradePrizePanelTest : public test::UpgradeScreenTest {
 protected:
  // A panel over the window's tier bar whose only bubble template is the car's.
  game::UpgradePrizePanel& MakePanel() {
    return *Build<game::UpgradePrizePanel>(R"({"template": {"name": "CarPrizesOnly", "id": "layer", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1}}},
        {"type": "UpgradePrizePanel", "fields": {"parent": "layer", "bublePrefabPairs": [
            {"Type": 1, "Prefab": "UI/Upgrade/PrizeBubleCar"}, {"Type": 1, "Prefab": "UI/Upgrade/PrizeBubleXP"}]}}]}})");
  }
  float StickX(int index) const { return TierBar().SpawnedItems()[static_cast<size_t>(index)]->transform().position().x; }
};

TEST_F(UpgradePrizePanelTest, BubblesStandOverTheirSticksAndBadPrizesAreLeftOut) {
  game::ProgressStickBar& bar = TierBar();
  screen->gameObject().SetActive(true);
  bar.SetValue(0, 8);
  bar.SetValue(1, 5);  // three sticks stay hidden
  game::UpgradePrizePanel& panel = MakePanel();
  const CarUpgradePrize atTwo{PrizeType::Car, 3, false, 2};
  const CarUpgradePrize atEnd{PrizeType::Car, 1, true, 1};
  panel.SpawnPrizes(bar, {atTwo, {PrizeType::Car, 1, false, 9}, {PrizeType::BossFight, 1, false, 3}, atEnd});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[UpgradePrizePanel] A prize at stick 9 of a bar of 5: no bubble"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[UpgradePrizePanel] No bubble template for the prize type BossFight"));
  log.Clear();
  Frame();

  const auto& bubles = panel.SpawnedBubles();
  ASSERT_EQ(2u, bubles.size());
  EXPECT_EQ(1, bubles[0]->Prize().Amount) << "the list is taken from its end";
  EXPECT_NEAR(StickX(4), bubles[0]->transform().position().x, 0.5f) << "over the last shown stick, not the last made";
  EXPECT_NEAR(StickX(1), bubles[1]->transform().position().x, 0.5f);
  EXPECT_EQ("3", bubles[1]->transform().Find("Amount")->gameObject().GetComponent<engine::TextLabel>()->text());
  EXPECT_GT(bubles[1]->transform().position().y, TierBar().SpawnedItems()[1]->transform().position().y) << "above its stick";

  game::PrizeBuble* won = nullptr;
  panel.PlayPrizeRecieveFor({PrizeType::Car, 1, false, 7}, won);
  EXPECT_EQ(nullptr, won) << "a prize no bubble shows";
  EXPECT_EQ(2u, bubles.size());
  panel.PlayPrizeRecieveFor(atTwo, won);
  ASSERT_NE(nullptr, won);
  engine::Ref<game::PrizeBuble> goes = won;
  EXPECT_EQ(1u, bubles.size());
  Frames(70);
  EXPECT_FALSE(goes) << "gone a second after its effect";

  panel.SpawnPrizes(bar, {});
  EXPECT_TRUE(panel.SpawnedBubles().empty()) << "a refresh replaces the bubbles";
}

}  // namespace
