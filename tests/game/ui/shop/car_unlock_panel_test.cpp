/*
 * Builds a small car unlock panel from an inline template and checks what it offers for each
 * unlock mode and balance, where its clicks go, and how often it announces a rewarded advert. The
 * panel gets its data from callbacks that the owner assigns after creation, and RefreshAll makes
 * it ask them again. The tests therefore set the profile and callbacks first, refresh, and then
 * read the child objects.
 */
#include <gtest/gtest.h>

#include "game/ui/shop/car_unlock_panel.h"
#include "tests/game/ui/shop/shop_fixture.h"

namespace {

using game::ShopUnlockMode;

class CarUnlockPanelTest : public test::ShopWindowsTest {
 protected:
  game::CarUnlockPanel& MakePanel() {
    // The panel's fields refer to objects by id, while the tests find the same objects by name.
    // Renaming a child breaks the lookups below; changing an id breaks the panel's own links.
    auto parsed = engine::Template::Parse(R"({"template": {"name": "Panel", "components": [
        {"type": "RectTransform"},
        {"type": "CarUnlockPanel", "fields": {"keepPlayLabel": "keep", "unlockBySoftButton": "soft", "unlockByAdsButton": "ads",
                                              "currencyUnlockCost": ["cost"]}}],
        "children": [
          {"name": "KeepPlaying", "id": "keep", "components": [{"type": "RectTransform"}]},
          {"name": "Soft", "components": [{"type": "RectTransform"}, {"type": "AnimatedButton", "id": "soft"}], "children": [
            {"name": "Cost", "components": [{"type": "RectTransform"}, {"type": "TextLabel", "id": "cost"}]}]},
          {"name": "Ads", "components": [{"type": "RectTransform"}, {"type": "AnimatedButton", "id": "ads"}]}]}})",
                                          "Test/CarUnlockPanel");
    // The fixture keeps the handle so that it is not given up when this function returns; the
    // instance stays in use for the rest of the test.
    templates.push_back(parsed);
    return *parsed->Instantiate(&root->transform())->GetComponent<game::CarUnlockPanel>();
  }
  static framework::AnimatedButton& Button(game::CarUnlockPanel& panel, const char* name) {
    return *panel.transform().Find(name)->gameObject().GetComponent<framework::AnimatedButton>();
  }

  std::vector<engine::TemplateHandle> templates;
};

TEST_F(CarUnlockPanelTest, TheModeAndTheBalancePickWhatThePanelOffers) {
  struct Case {
    bool available;
    ShopUnlockMode mode;
    int balance;
    bool keep, soft, softInteractable, ads;
  };
  game::CarUnlockPanel& panel = MakePanel();
  // One panel serves all cases, so each refresh must also undo the state before it. The cost is
  // 250: a balance of 250 enables the soft button and 249 only shows it. The last case has 999 but
  // is not available, so nothing is offered, although the cost text is still filled in.
  for (const Case& c : {Case{true, ShopUnlockMode::OnlyOnFinish, 0, true, false, false, false},
                        Case{true, ShopUnlockMode::Currency, 250, false, true, true, false},
                        Case{true, ShopUnlockMode::Currency, 249, false, true, false, false},
                        Case{true, ShopUnlockMode::Ads, 0, false, false, false, true},
                        Case{false, ShopUnlockMode::Currency, 999, false, false, false, false}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    SetProfile({{"m_CurrencyAmount", c.balance}});
    panel.UnlockAvailable = [&] { return c.available; };
    panel.GetCurrentMode = [&] { return c.mode; };
    panel.GetCurrentCost = [] { return 250; };
    panel.RefreshAll();
    EXPECT_EQ(c.keep, Active(panel, "KeepPlaying"));
    EXPECT_EQ(c.soft, Active(panel, "Soft"));
    EXPECT_EQ(c.softInteractable, Button(panel, "Soft").Interactable());
    EXPECT_EQ(c.ads, Active(panel, "Ads"));
    EXPECT_EQ("250", Text(panel, "Soft/Cost"));
  }
}

TEST_F(CarUnlockPanelTest, ButtonsAskTheOwnersRequestSetAfterThePanelWasMade) {
  game::CarUnlockPanel& panel = MakePanel();
  int requests = 0;
  // Assigned after the panel exists, so the buttons have to look the callback up when clicked.
  // Both lead to the same request, hence 2.
  panel.UnlockRequest = [&] { ++requests; };
  test::Click(Button(panel, "Soft"));
  test::Click(Button(panel, "Ads"));
  EXPECT_EQ(2, requests);
}

TEST_F(CarUnlockPanelTest, TheAdvertIsOfferedOncePerEnabling) {
  int offers = 0;
  // Other placements are filtered out, so only the shop's own offers count. Subscribing before the
  // panel is made means that an offer announced during creation would be counted too.
  auto counted = game::The::EventManager().RewardedAdOfferPresented.Subscribe([&](game::EAdPlacementType place) {
    if (place == game::EAdPlacementType::Shop) ++offers;
  });
  game::CarUnlockPanel& panel = MakePanel();
  panel.UnlockAvailable = [] { return true; };
  panel.GetCurrentMode = [] { return ShopUnlockMode::Ads; };
  panel.RefreshAll();
  // A repeated refresh while the panel stays enabled must not announce the advert again.
  panel.RefreshAll();
  EXPECT_EQ(1, offers);
  // Switching the panel off and on starts a new enabling, and the next refresh brings the total to
  // 2.
  panel.gameObject().SetActive(false);
  panel.gameObject().SetActive(true);
  panel.RefreshAll();
  EXPECT_EQ(2, offers);
  // The handler refers to a local counter, so it must be removed before this function ends.
  game::The::EventManager().RewardedAdOfferPresented.Unsubscribe(counted);
}

}  // namespace
