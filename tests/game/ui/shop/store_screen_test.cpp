/*
 * Runs the shipped store screen on products and balances chosen by each test, and checks the rows,
 * the purchases and the way out. Tests edit the shared StoreParameters or the profile first and
 * show the store afterwards, so the rows and counters start from those values. A click on a buy
 * button settles the purchase at once in the profile, and the reward counter and flying icons then
 * play out over the following frames. Closing is observed through the completion callback handed
 * to the controller.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/ui/currency_animator.h"
#include "game/progression/store_parameters.h"
#include "game/ui/shop/store_screen_ui.h"
#include "tests/game/ui/shop/shop_fixture.h"

namespace {

using game::EProductName;

class StoreScreenTest : public test::ShopWindowsTest {
 protected:
  void SetUp() override {
    ShopWindowsTest::SetUp();
    store_ = &AddShippedWindow<game::StoreScreenUI>("StoreScreenUI");
    controller = &MakeController();
  }

  // Returns a reference into the shared product list, so writing to it changes what the store will
  // show. Removing products from that list invalidates references taken earlier.
  static game::StoreProduct& Product(EProductName name) {
    for (game::StoreProduct& product : game::StoreParameters::Instance().Products())
      if (product.Name == name) return product;
    // A reference cannot stand for a missing product, so an unknown name ends the test with an
    // exception.
    throw std::out_of_range("product");
  }

  void ShowStore() {
    // The callback only counts, so a test can tell a completion that ran once from one that ran
    // twice or not at all.
    controller->ShowStoreUI([this] { ++finished; });
    Settle();
  }

  game::StoreProductItem& Row(EProductName name) const { return *store_->GetItem(name); }
  framework::CurrencyAnimator& Flight(const char* path) const {
    return *store_->transform().Find(path)->gameObject().GetComponent<framework::CurrencyAnimator>();
  }

  game::StoreScreenUI* store_ = nullptr;
  game::UIController* controller = nullptr;
  int finished = 0;
};

TEST_F(StoreScreenTest, RowsShowTheirProductsPriceModeAndDiscount) {
  struct Case {
    EProductName name;
    game::EProductLocation location;
    game::EProcuctPriceType priceType;
    float discount;
    bool shown;
    bool badge;
    const char* badgeText;
  };
  const Case cases[] = {
      {EProductName::SoftSmall, game::EProductLocation::Store, game::EProcuctPriceType::Hard, 0.0f, true, false, nullptr},
      {EProductName::SoftMedium, game::EProductLocation::Store, game::EProcuctPriceType::Hard, 0.125f, true, true, "-12%"},
      {EProductName::SoftBig, game::EProductLocation::Store, game::EProcuctPriceType::Hard, 0.3f, true, true, "-30%"},
      {EProductName::HardSmall, game::EProductLocation::Hidden, game::EProcuctPriceType::Soft, 0.2f, false, false, nullptr},
      {EProductName::HardMedium, game::EProductLocation::Store, game::EProcuctPriceType::Soft, 0.25f, true, true, "-25%"},
  };
  for (const Case& c : cases) {
    game::StoreProduct& product = Product(c.name);
    product.Location = c.location;
    product.PriceType = c.priceType;
    product.PriceDiscount = c.discount;
    // Amount and both prices get different numbers, so a label filled from the wrong field shows
    // up. They are written before the store is shown.
    product.RewardAmount = 1234;
    product.PriceAmountInSoft = 777;
    product.PriceAmountInHard = 33;
  }
  ShowStore();
  for (const Case& c : cases) {
    SCOPED_TRACE(framework::EnumMemberName(c.name));
    game::StoreProductItem& row = Row(c.name);
    EXPECT_EQ(c.shown, row.gameObject().activeSelf());
    // A hidden row is inactive, so the hierarchy-based checks below would report its price groups
    // as off whatever its price type is.
    if (!c.shown) continue;
    EXPECT_EQ(c.badge, row.transform().Find("Badge")->gameObject().activeSelf());
    if (c.badgeText != nullptr) {
      EXPECT_EQ(c.badgeText, Text(row, "Badge/Text"));
    }
    EXPECT_EQ("1234", Text(row, "Amount"));
    // Both price labels are filled in either mode; the price type only decides which of the two
    // groups is switched on.
    EXPECT_EQ(c.priceType == game::EProcuctPriceType::Soft, Active(row, "Buy/Soft"));
    EXPECT_EQ(c.priceType == game::EProcuctPriceType::Hard, Active(row, "Buy/Hard"));
    EXPECT_EQ("777", Text(row, "Buy/Soft/Price"));
    EXPECT_EQ("33", Text(row, "Buy/Hard/Price"));
  }
}

TEST_F(StoreScreenTest, DiscountsRoundToTheNearestPercentHalvesToEven) {
  struct Case {
    float discount;
    int percent;
  };
  // 0.125 is exact in binary, so it gives a true half: 12.5 goes to the even 12, where rounding
  // halves up would give 13. 0.135 comes out at 14 and 0.005 at 0.
  for (const Case& c : {Case{0.125f, 12}, Case{0.135f, 14}, Case{0.3f, 30}, Case{0.25f, 25}, Case{0.005f, 0}})
    EXPECT_EQ(c.percent, game::StoreProductItem::DiscountPercent(c.discount)) << c.discount;
}

TEST_F(StoreScreenTest, ARowWithoutAProductIsLoggedAndLeftAsAuthored) {
  auto& products = game::StoreParameters::Instance().Products();
  // The row stays in the shipped template while its product is gone, which is the mismatch the
  // screen has to survive.
  products.erase(std::remove_if(products.begin(), products.end(),
                                [](const game::StoreProduct& p) { return p.Name == EProductName::HardBig; }),
                 products.end());
  ShowStore();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[Store Screen] No product for item with name: HardBig"));
  EXPECT_EQ("60", Text(Row(EProductName::HardBig), "Amount")) << "the authored row stays";
  // Another row still gets its product's amount, so one missing product does not keep the rest
  // from being filled.
  EXPECT_EQ(std::to_string(Product(EProductName::SoftBig).RewardAmount), Text(Row(EProductName::SoftBig), "Amount"));
}

TEST_F(StoreScreenTest, ABoughtSoftPackCountsUpWithTenIconsAndThePremiumCounterDropsAtOnce) {
  game::StoreProduct& pack = Product(EProductName::SoftSmall);
  pack.PriceType = game::EProcuctPriceType::Hard;
  pack.PriceAmountInHard = 20;
  pack.RewardAmount = 1000;
  SetProfile({{"m_CurrencyAmount", 50}, {"m_PremiumCurrencyAmount", 100}});
  ShowStore();
  test::Click(*Row(EProductName::SoftSmall).GetComponentInChildren<framework::AnimatedButton>());
  // 50 + 1000 coins and 100 - 20 premium, both booked within the click before a frame runs.
  EXPECT_EQ(1050, Profile().CurrencyAmount());
  EXPECT_EQ(80, Profile().PremiumCurrencyAmount());
  EXPECT_TRUE(InputOn(*store_)) << "input is back once the purchase reported";
  EXPECT_EQ("80", Text(*store_, "SafeArea/Gems/Value"));
  // The coin counter climbs from 50 to 1050. After 30 frames it must be strictly between the two,
  // and after 120 it must show the final balance.
  Frames(30);
  const int midway = std::stoi(Text(*store_, "SafeArea/Coins/Value"));
  EXPECT_GT(midway, 50);
  EXPECT_LT(midway, 1050);
  Frames(90);
  EXPECT_EQ("1050", Text(*store_, "SafeArea/Coins/Value"));
  EXPECT_EQ(10u, Flight("SafeArea/CoinFlight").pooledImageCount()) << "ten coins flew and landed";
  EXPECT_EQ(0u, Flight("SafeArea/GemFlight").pooledImageCount()) << "the premium counter only dropped";
}

TEST_F(StoreScreenTest, AFailedPurchaseChangesNothingAndGivesInputBack) {
  game::StoreProduct& pack = Product(EProductName::SoftBig);
  pack.PriceType = game::EProcuctPriceType::Hard;
  pack.PriceAmountInHard = 100;
  SetProfile({{"m_CurrencyAmount", 50}, {"m_PremiumCurrencyAmount", 10}});
  ShowStore();
  // The pack costs 100 and the profile holds 10, so the purchase fails inside the click and input
  // must already be back on the next line.
  test::Click(*Row(EProductName::SoftBig).GetComponentInChildren<framework::AnimatedButton>());
  EXPECT_TRUE(InputOn(*store_));
  // Waits long enough for a count-up or a coin flight to show, so the unchanged texts and the
  // empty pool mean that none was started.
  Frames(90);
  EXPECT_EQ("50", Text(*store_, "SafeArea/Coins/Value"));
  EXPECT_EQ("10", Text(*store_, "SafeArea/Gems/Value"));
  EXPECT_EQ(0u, Flight("SafeArea/CoinFlight").pooledImageCount());
  EXPECT_EQ(engine::Vector3(1, 1, 1), Row(EProductName::SoftBig).transform().Find("Icon")->localScale())
      << "the success punch did not run";
}

TEST_F(StoreScreenTest, TheBackButtonClosesTheStoreThroughTheControllersCompletion) {
  ShowStore();
  test::Click(*store_->transform().Find("SafeArea/Panel/Back")->gameObject().GetComponent<framework::AnimatedButton>());
  // The second click arrives before any frame has run, while the store is still closing, and must
  // not complete it again.
  test::Click(*store_->transform().Find("SafeArea/Panel/Back")->gameObject().GetComponent<framework::AnimatedButton>());
  // Checked ahead of Settle: the completion runs with the click and does not wait for the window
  // to finish hiding.
  EXPECT_EQ(1, finished);
  Settle();
  EXPECT_FALSE(store_->IsActive());
}

}  // namespace
