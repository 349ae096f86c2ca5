/*
 * Resolves a car's connected cosmetic IDs through their banks, testing for 0 first so that an
 * unset item is not logged as a missing one.
 */
#include "game/data/catalogues/car.h"

#include "game/data/catalogues/car_cosmetic_banks.h"

namespace game {

const CarSkin* Car::ConnectedSkin() const {
  return connectedSkin != 0 ? CarSkinsBank::Instance().GetItemT(connectedSkin) : nullptr;
}
const CarTire* Car::ConnectedTire() const {
  return connectedTire != 0 ? CarTiresBank::Instance().GetItemT(connectedTire) : nullptr;
}
const CarNeon* Car::ConnectedNeon() const {
  return connectedNeon != 0 ? CarNeonsBank::Instance().GetItemT(connectedNeon) : nullptr;
}

}  // namespace game
