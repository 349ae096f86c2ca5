/*
 * Gives three item types the same kind of bank. Each class owns one vector, names it to a visitor
 * for serialization and exposes it through ItemList, on which the lookups and views of DataBank
 * are built. Pointers and spans obtained from a bank therefore refer into its vector and last only
 * while that vector is unchanged.
 */
#pragma once
// Catalogues of the cosmetic items: "Data/CarTiresBank", "Data/CarSkinsBank", "Data/CarNeonsBank".
#include <vector>

#include "game/data/catalogues/car_cosmetics.h"
#include "game/data/catalogues/data_bank.h"

namespace game {

class CarTiresBank : public DataBank<CarTire> {
 public:
  static constexpr const char* kResourcePath = "Data/CarTiresBank";
  static CarTiresBank& Instance();

  template <class V>
  void visit(V& v) {
    // The string is the stored field name, so it has to match the asset's data.
    v("carTires", carTires);
  }

 protected:
  const std::vector<CarTire>& ItemList() const override { return carTires; }

 private:
  std::vector<CarTire> carTires;
};

class CarSkinsBank : public DataBank<CarSkin> {
 public:
  static constexpr const char* kResourcePath = "Data/CarSkinsBank";
  static CarSkinsBank& Instance();

  template <class V>
  void visit(V& v) {
    v("carSkins", carSkins);
  }

 protected:
  const std::vector<CarSkin>& ItemList() const override { return carSkins; }

 private:
  std::vector<CarSkin> carSkins;
};

class CarNeonsBank : public DataBank<CarNeon> {
 public:
  static constexpr const char* kResourcePath = "Data/CarNeonsBank";
  static CarNeonsBank& Instance();

  template <class V>
  void visit(V& v) {
    v("carNeons", carNeons);
  }

 protected:
  const std::vector<CarNeon>& ItemList() const override { return carNeons; }

 private:
  std::vector<CarNeon> carNeons;
};

}  // namespace game
