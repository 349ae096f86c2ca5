/*
 * Builds cars, cosmetics and balances in code, puts them where the game looks for them, and turns
 * the game's events into text that a test can compare. The helpers nest: stages go into a tier,
 * tiers into a car, and the fixture's setters hand the finished items to the banks. Helpers,
 * fixture and recorder meet in the shared instances behind game::The, which the fixture resets
 * before and after each test. A recorder therefore has to be created after the fixture's setup and
 * destroyed before its teardown.
 */
#pragma once
// Empty catalogues and default tuning over throw-away asset roots, an in-memory settings store and
// a new profile; each test builds the catalogue items, reward lists and balances it needs. The
// recorder writes the announcements of the progression rules as short lines, in order.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/serialize/record.h"
#include "engine/storage/key_value_store.h"
#include "framework/utils/static_instances.h"
#include "game/data/the.h"
#include "tests/engine/resources/asset_folder.h"
#include "tests/support/engine_fixture.h"

namespace test {

// Without prices the stage is free in both currencies.
inline game::SpecUpgradeStage Stage(int value, int cost = 0, int premiumCost = 0) { return {value, cost, premiumCost}; }

// `stages` stage lists of Handling, TopSpeed and Acceleration, with values 10, 20, ... and a price
// of 100 soft per stage.
inline std::vector<game::SpecUpgradeStage> Stages(int count, int cost = 100, int premiumCost = 0) {
  std::vector<game::SpecUpgradeStage> stages;
  // The first stage costs nothing, whatever price is passed. Stages(3) gives values 10, 20, 30 at
  // 0, 100, 100 soft; a count of 0 gives an empty list.
  for (int i = 0; i < count; ++i) stages.push_back(Stage(10 * (i + 1), i == 0 ? 0 : cost, i == 0 ? 0 : premiumCost));
  return stages;
}

// The three numbers are how many stages each list gets, not the values in them: Tier(3, 2, 1) has
// a handling list of three stages, 10 to 30.
inline game::CarTier Tier(int handling, int topSpeed, int acceleration,
                          std::vector<game::CarUpgradePrize> prizes = {}) {
  game::CarTier tier;
  tier.HandlingUpgradeValues = Stages(handling);
  tier.MaxSpeedUpgradeValues = Stages(topSpeed);
  tier.AccelerationUpgradeValues = Stages(acceleration);
  tier.UpgradePrizes = std::move(prizes);
  return tier;
}

inline game::Car MakeCar(int id, std::vector<game::CarTier> tiers,
                         game::UnlockSource source = game::UnlockSource::Shop) {
  game::Car car;
  car.SetID(id);
  // The name follows from the id, so car 7 is "Car7".
  car.carName = "Car" + std::to_string(id);
  car.unlockSource = source;
  car.Tiers() = std::move(tiers);
  return car;
}

// Works for any item type with SetID and unlockSource. The default source is Progress here, but
// Shop for a car.
template <class Item>
Item MakeCosmetic(int id, game::UnlockSource source = game::UnlockSource::Progress) {
  Item item;
  item.SetID(id);
  item.unlockSource = source;
  return item;
}

// Listens from its construction on, so what happened before isn't in the lines. An income of 500
// on an empty balance with the source Undefined reads "soft-in 0 500 Undefined".
class EventRecorder {
 public:
  EventRecorder() {
    game::EventManager& events = game::The::EventManager();
    Listen(events.PlayerCurrencyOutcoming, [this](int before, int amount, game::ECurrencyOutcomeSource source) {
      Add("soft-out", before, amount, framework::EnumMemberName(source));
    });
    Listen(events.PlayerCurrencyIncoming, [this](int before, int amount, game::ECurrencyIncomeSource source) {
      Add("soft-in", before, amount, framework::EnumMemberName(source));
    });
    Listen(events.PlayerCurrencyAmountChanged, [this](int balance) { Add("soft", balance); });
    Listen(events.PremiumCurrencyOutcoming, [this](int before, int amount, game::EPremiumCurrencyOutcomeSource source) {
      Add("premium-out", before, amount, framework::EnumMemberName(source));
    });
    Listen(events.PremiumCurrencyIncoming, [this](int before, int amount, game::EPremiumCurrencyIncomeSource source) {
      Add("premium-in", before, amount, framework::EnumMemberName(source));
    });
    Listen(events.PlayerPremiumCurrencyAmountChanged, [this](int balance) { Add("premium", balance); });
    Listen(events.ItemReceived, [this](int id, game::EUnlockableItemType type, game::UnlockSource source,
                                       game::EItemUnlockCurrencySource paid) {
      Add("received", framework::EnumMemberName(type), id, framework::EnumMemberName(source),
          framework::EnumMemberName(paid));
    });
    Listen(events.CarSpecUpgraded, [this](int carId, game::Spec spec, int level) {
      Add("spec", carId, framework::EnumMemberName(spec), level);
    });
    Listen(events.CarTierLevelUpgraded, [this](int carId, int tier) { Add("tier", carId, tier); });
  }
  ~EventRecorder() {
    // The handlers hold a pointer to this recorder, so each must leave its event before the
    // recorder is gone.
    for (auto& unsubscribe : unsubscribers_) unsubscribe();
  }
  // A copy would share the subscriptions, whose handlers still point at the first recorder.
  EventRecorder(const EventRecorder&) = delete;
  EventRecorder& operator=(const EventRecorder&) = delete;

  std::vector<std::string> lines;

 private:
  template <class Event, class Handler>
  void Listen(Event& event, Handler handler) {
    auto subscribed = event.Subscribe(std::move(handler));
    // Wrapping the call in a plain function lets events of different types share one list. The
    // event is held by reference, so the event manager must outlive the recorder.
    unsubscribers_.push_back([&event, subscribed] { event.Unsubscribe(subscribed); });
  }
  template <class... Parts>
  void Add(const char* name, const Parts&... parts) {
    // Each part is added behind a space, so Add("tier", 3, 1) gives "tier 3 1".
    std::string line = name;
    ((line += " " + Text(parts)), ...);
    lines.push_back(line);
  }
  // The overloads cover numbers and text; enum values are turned into their member names before
  // they get here.
  static std::string Text(int value) { return std::to_string(value); }
  static std::string Text(std::string_view value) { return std::string(value); }

  std::vector<std::function<void()>> unsubscribers_;
};

class ProgressionTest : public EngineTest {
 protected:
  ProgressionTest() {
    framework::StaticInstances::ResetForTests();
    // The settings live in memory, so each test starts with an empty save and leaves nothing on
    // disk.
    engine::KeyValueStore::SetShared(engine::KeyValueStore::InMemory());
    // An empty object is enough for each bank and parameter file to load with its defaults. The
    // files are written before the profile is made and before a test first uses a bank.
    for (const char* path : {"Data/CarsBank", "Data/CarTiresBank", "Data/CarSkinsBank", "Data/CarNeonsBank",
                             "Parameters/RewardsAndProgressionParameters", "Parameters/StoreParameters"})
      assets.Write(std::string(path) + ".json", "{}");
    game::PlayerProfile::Set(std::make_unique<game::PlayerProfile>());
    // Messages from the setup are dropped, so a test's log checks see what the test itself caused.
    log.Clear();
  }
  ~ProgressionTest() override { framework::StaticInstances::ResetForTests(); }

  game::PlayerProfile& profile() { return *game::The::PlayerProfile(); }
  game::RewardsAndProgressionGameParameters::Data& rewards() { return game::The::RewardsAndProgressionParameters(); }
  // Reads the stored text, not the live profile, so it shows whether a change was really saved.
  std::string SavedProfile() { return engine::KeyValueStore::Shared().GetString(game::PlayerProfile::kSaveKey); }

  // The car list can be replaced directly; the cosmetic lists below go through Fill.
  void SetCars(std::vector<game::Car> cars) { game::The::CarsBank().Cars() = std::move(cars); }
  void SetTires(std::vector<game::CarTire> items) { Fill(game::The::CarTiresBank(), "carTires", items); }
  void SetSkins(std::vector<game::CarSkin> items) { Fill(game::The::CarSkinsBank(), "carSkins", items); }
  void SetNeons(std::vector<game::CarNeon> items) { Fill(game::The::CarNeonsBank(), "carNeons", items); }

  // The amounts are added to what the profile holds, so calling this twice with 100 and 5 raises
  // the balances by 200 and 10.
  void SetBalances(int soft, int premium) {
    profile().AddCurrency(soft, game::ECurrencyIncomeSource::Undefined);
    profile().AddPremiumCurrency(premium, game::EPremiumCurrencyIncomeSource::Undefined);
  }

  AssetFolder assets;

 private:
  // The cosmetic banks keep their list private: it is read in through the bank's own fields.
  template <class Item>
  struct ItemList {
    std::string field;
    std::vector<Item> items;
    template <class V>
    void visit(V& v) {
      // The field's name is a run-time value, so one record type serves all three banks.
      v(field, items);
    }
  };
  template <class Bank, class Item>
  static void Fill(Bank& bank, std::string field, std::vector<Item> items) {
    // The list is written as an object with one field, such as {"carSkins": [...]}, and read into
    // the bank. The name must match the bank's own field, and an item keeps just what it
    // serializes.
    engine::FromJsonValue(engine::ToJsonValue(ItemList<Item>{std::move(field), std::move(items)}), bank);
  }
};

}  // namespace test
