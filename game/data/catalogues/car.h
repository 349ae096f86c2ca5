#pragma once
// A car of the catalogue: price, how it is obtained, its tiers, and the cosmetics it comes with.
#include <string>
#include <vector>

#include "game/data/catalogues/car_cosmetics.h"
#include "game/data/catalogues/car_tier.h"
#include "game/data/catalogues/data_bank.h"

namespace game {

class Car : public IDataBankItem {
 public:
  static constexpr const char* kTypeName = "Car";

  std::string carName;
  game::UnlockSource unlockSource = game::UnlockSource::Shop;
  bool premium = false;
  int cost = 100;
  int costPremium = 0;
  // IDs of the items given with the car; 0 for none.
  int connectedSkin = 0;
  int connectedTire = 0;
  int connectedNeon = 0;

  int ID() const override { return m_ID; }
  void SetID(int id) { m_ID = id; }
  game::UnlockSource UnlockSource() const override { return unlockSource; }
  // Car names are not localized: an empty key with the name as its text.
  framework::LocalizedText Name() const override { return {"", carName}; }

  const std::vector<CarTier>& Tiers() const { return tiers; }
  std::vector<CarTier>& Tiers() { return tiers; }
  int TierCount() const { return static_cast<int>(tiers.size()); }
  const CarTier& BaseTier() const { return tiers.at(0); }
  // Callers pass a valid tier; an invalid one throws rather than reading past the list.
  const CarTier& GetTier(int tier) const { return tiers.at(static_cast<size_t>(tier)); }

  // The connected items from their catalogues; null when none is set.
  const CarSkin* ConnectedSkin() const;
  const CarTire* ConnectedTire() const;
  const CarNeon* ConnectedNeon() const;

  template <class V>
  void visit(V& v) {
    v("m_ID", m_ID);
    v("tiers", tiers);
    v("carName", carName);
    v("unlockSource", unlockSource);
    v("premium", premium);
    v("cost", cost);
    v("costPremium", costPremium);
    v("connectedSkin", connectedSkin);
    v("connectedTire", connectedTire);
    v("connectedNeon", connectedNeon);
  }

 private:
  int m_ID = 0;
  std::vector<CarTier> tiers;
};

}  // namespace game
