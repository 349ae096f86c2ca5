// The store's products: the remote retuning, the export and purchases for game currency.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/progression/store_parameters.h"
#include "game/progression/store_product_manager.h"
#include "tests/game/progression/progression_fixture.h"

namespace {

using game::EProcuctPriceType;
using game::EProductLocation;
using game::EProductName;
using game::EProductRewardType;
using game::StoreParameters;
using game::StoreProduct;
using game::StoreProductManager;
using Lines = std::vector<std::string>;

// Location and PriceDiscount are not set here, so they keep StoreProduct's defaults. Both prices
// are stored whatever the price type says; the type decides which of them a purchase charges.
StoreProduct Product(EProductName name, EProductRewardType reward, int amount, EProcuctPriceType price, int soft,
                     int hard) {
  StoreProduct product;
  product.Name = name;
  product.RewardType = reward;
  product.RewardAmount = amount;
  product.PriceType = price;
  product.PriceAmountInSoft = soft;
  product.PriceAmountInHard = hard;
  return product;
}

// gtest builds the fixture anew for every test, and the constructor refills the shared
// StoreParameters list, so a test may edit products in place. Tests address them by index: 0 is
// SoftSmall, 1 is HardSmall, 2 is HardBig. SoftBig and HardMedium must stay out of the list,
// because the tests of unknown names use them.
class StoreTest : public test::ProgressionTest {
 protected:
  StoreTest() {
    StoreParameters::Instance().Products() = {
        Product(EProductName::SoftSmall, EProductRewardType::SoftCurrency, 1000, EProcuctPriceType::Hard, 0, 20),
        Product(EProductName::HardSmall, EProductRewardType::HardCurrency, 10, EProcuctPriceType::Soft, 500, 0),
        Product(EProductName::HardBig, EProductRewardType::HardCurrency, 50, EProcuctPriceType::Soft, 2000, 0),
    };
  }

  // The purchase's reported result; none when the callback was not called.
  std::optional<bool> Purchase(EProductName name) {
    // The optional keeps "callback ran with false" apart from "callback did not run", since an
    // empty optional does not equal false. The lambda writes to this local by reference, so the
    // result is seen only if the callback runs before PurchaseProduct returns.
    std::optional<bool> result;
    StoreProductManager::Instance().PurchaseProduct(name, [&result](bool paid) { result = paid; });
    return result;
  }
};

TEST_F(StoreTest, PurchasesByEachPriceType) {
  struct Case {
    const char* name;
    EProductName product;
    int soft, premium;
    bool paid;
    Lines events;
  };
  // The balances sit on the edges: exactly 20 or 500 is enough, while 19 of 20 and 1999 of 2000
  // are refused even with plenty of the other currency. The expected events also fix the order:
  // the price leaves first, then the reward arrives. The first row goes from premium 20 to 0 and
  // then from soft 0 to 1000.
  const Case cases[] = {
      {"soft pack for premium",
       EProductName::SoftSmall,
       0,
       20,
       true,
       {"premium-out 20 20 StorePurchase", "premium 0", "soft-in 0 1000 IAP", "soft 1000"}},
      {"premium pack for soft",
       EProductName::HardSmall,
       500,
       3,
       true,
       {"soft-out 500 500 StorePurchase", "soft 0", "premium-in 3 10 IAP", "premium 13"}},
      {"premium short", EProductName::SoftSmall, 5000, 19, false, {}},
      {"soft short", EProductName::HardBig, 1999, 100, false, {}},
  };
  for (const Case& c : cases) {
    // A fresh profile keeps one row's money out of the next. The recorder is made after the
    // balances are set, so it holds the purchase's events alone.
    game::PlayerProfile::Set(std::make_unique<game::PlayerProfile>());
    SetBalances(c.soft, c.premium);
    test::EventRecorder events;
    EXPECT_EQ(Purchase(c.product), c.paid) << c.name;
    EXPECT_EQ(events.lines, c.events) << c.name;
  }
}

// The callback is optional: with a null one the 500 soft still buy the 10 premium.
TEST_F(StoreTest, APurchaseWithoutACallbackStillPays) {
  SetBalances(500, 0);
  StoreProductManager::Instance().PurchaseProduct(EProductName::HardSmall, nullptr);
  EXPECT_EQ(profile().PremiumCurrencyAmount(), 10);
}

// An unknown name must still reach the callback with false, so that a waiting caller gets its
// answer.
TEST_F(StoreTest, AnUnknownProductIsLoggedAndReportedAsFailed) {
  SetBalances(5000, 500);
  EXPECT_EQ(Purchase(EProductName::SoftBig), false);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "<color=green>[IAP]</color> No product with name: SoftBig"));
  EXPECT_EQ(StoreProductManager::Instance().GetProduct(EProductName::SoftBig), nullptr);
  EXPECT_EQ(profile().CurrencyAmount(), 5000);
}

TEST_F(StoreTest, AProductThatPaysNothingIsRefusedBeforeAnythingIsSpent) {
  // Zero and negative rewards are both refused, and the empty event list shows that the check
  // comes before the price is taken.
  for (int reward : {0, -5}) {
    StoreParameters::Instance().Products()[1].RewardAmount = reward;
    SetBalances(500, 0);
    test::EventRecorder events;
    EXPECT_EQ(Purchase(EProductName::HardSmall), false) << reward;
    EXPECT_TRUE(events.lines.empty()) << reward;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Product HardSmall pays nothing"));
  }
  // SetBalances adds to the soft balance: two rounds of 500 with nothing spent give 1000.
  EXPECT_EQ(profile().CurrencyAmount(), 1000);
}

TEST_F(StoreTest, AProductWithoutAPriceTypeCannotBeBought) {
  // A default-built product carries the price type that counts as none. Both balances would cover
  // the price of 500, so the refusal comes from the type.
  StoreParameters::Instance().Products()[1].PriceType = StoreProduct{}.PriceType;
  SetBalances(500, 500);
  EXPECT_EQ(Purchase(EProductName::HardSmall), false);
  EXPECT_EQ(profile().CurrencyAmount(), 500);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Product HardSmall has no price type"));
}

TEST_F(StoreTest, ImportRetunesProductsByNameAndLogsUnknownNames) {
  StoreParameters& store = StoreParameters::Instance();
  // Discount and location start away from their defaults, so the checks below can tell a field
  // that was reset from one left untouched.
  store.Products()[0].PriceDiscount = 0.5f;
  store.Products()[0].Location = EProductLocation::Store;
  // Name is the enum's number: 4 is HardMedium, 0 is SoftSmall and 3 is HardSmall. The unknown
  // entry comes first to show that it is skipped with one error while the entries after it still
  // apply.
  store.ImportFromJson(R"({"ProductDatas":[
      {"Name":4,"Location":1,"RewardAmount":99,"PriceInSoft":1,"PriceInHard":2,"PriceDiscount":0.25},
      {"Name":0,"RewardAmount":1500,"PriceInSoft":7},
      {"Name":3,"Location":1,"RewardAmount":12,"PriceInSoft":600,"PriceInHard":0,"PriceDiscount":0.1}]})");
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Error, "[Store Config Import] No product in parameters with name: HardMedium"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);

  const StoreProduct& soft = store.Products()[0];  // fields left out take the new entry's values
  EXPECT_EQ(soft.Location, EProductLocation::Hidden);
  EXPECT_EQ(soft.RewardAmount, 1500);
  EXPECT_EQ(soft.PriceAmountInSoft, 7);
  EXPECT_EQ(soft.PriceAmountInHard, -1);
  EXPECT_EQ(soft.PriceDiscount, 0.0f);
  EXPECT_EQ(soft.PriceType, EProcuctPriceType::Hard);  // the text does not set types
  const StoreProduct& hard = store.Products()[1];
  EXPECT_EQ(hard.RewardAmount, 12);
  EXPECT_EQ(hard.PriceAmountInSoft, 600);
  EXPECT_EQ(hard.PriceDiscount, 0.1f);
  EXPECT_EQ(store.Products()[2].RewardAmount, 50);  // not named: shipped values
  // The entry for HardMedium was not added as a new product.
  ASSERT_EQ(store.Products().size(), 3u);

  SetBalances(0, 100);  // the missing premium price now is -1: the soft pack cannot be bought
  EXPECT_EQ(Purchase(EProductName::SoftSmall), false);
  EXPECT_EQ(profile().PremiumCurrencyAmount(), 100);
}

TEST_F(StoreTest, ImportOfAnEmptyOrBrokenTextChangesNothing) {
  // The serialized parameters serve as a snapshot, so a change to any field they contain fails the
  // comparison.
  const std::string before = engine::ToJson(StoreParameters::Instance());
  for (const char* text : {"", "  \n", "{not json", "[1,2]"}) {
    // Clearing the log makes the count below apply to this text alone; each bad text must log
    // exactly one error.
    log.Clear();
    StoreParameters::Instance().ImportFromJson(text);
    EXPECT_EQ(engine::ToJson(StoreParameters::Instance()), before) << text;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << text;
  }
  StoreParameters::Instance().ImportFromJson("");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Json is empty!"));
}

TEST_F(StoreTest, ExportWritesOneEntryPerProductAndReadsBack) {
  StoreParameters& store = StoreParameters::Instance();
  store.Products()[2].Location = EProductLocation::Hidden;
  store.Products()[2].PriceDiscount = 0.3f;
  const std::string text = store.ExportToJson();
  const std::string first =
      R"({"ProductDatas":[{"Name":0,"Location":1,"RewardAmount":1000,"PriceInSoft":0,"PriceInHard":20,"PriceDiscount":0.0},)";
  EXPECT_EQ(text.substr(0, first.size()), first);
  // The closing brackets in the searched text also prove that HardBig is the last entry, which
  // keeps the export in list order. The float 0.3f must be written as 0.3, without extra digits.
  EXPECT_NE(
      text.find(
          R"({"Name":5,"Location":0,"RewardAmount":50,"PriceInSoft":2000,"PriceInHard":0,"PriceDiscount":0.3}]})"),
      std::string::npos);
  const std::string before = engine::ToJson(store);
  // Changing the amount from 50 to 1 first means the import has to restore it; an import that did
  // nothing would fail the last check.
  store.Products()[2].RewardAmount = 1;
  store.ImportFromJson(text);
  EXPECT_EQ(engine::ToJson(store), before);
}

}  // namespace
