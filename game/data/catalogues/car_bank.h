#pragma once
// The cars ("Data/CarsBank"), retuned remotely by "car_upgrades" (prices and upgrade stages).
#include <string>
#include <string_view>
#include <vector>

#include "game/data/catalogues/car.h"
#include "game/data/catalogues/data_bank.h"

namespace game {

class CarBank : public DataBank<Car> {
 public:
  static constexpr const char* kResourcePath = "Data/CarsBank";
  static constexpr const char* kRemoteKey = "car_upgrades";
  static CarBank& Instance();

  // Every car's base tier, in bank order.
  std::vector<const CarTier*> BaseCarTiers() const;
  // The car's tier; null when the car is unknown (logged by the lookup).
  const CarTier* GetCarTier(int id, int tier) const;

  std::vector<Car>& Cars() { return cars; }

  std::string ExportToJson() const;
  void ImportFromJson(std::string_view json);

  template <class V>
  void visit(V& v) {
    v("cars", cars);
  }

 protected:
  const std::vector<Car>& ItemList() const override { return cars; }

 private:
  std::vector<Car> cars;
};

}  // namespace game
