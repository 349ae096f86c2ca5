#pragma once
// The bridge that lets the remote configuration ("car_movements") retune car movement
// (resource "Parameters/CarMovementExportImport"). It names the player's and each opponent
// variant's CarMovementParameters asset by resource path; those assets are pinned for the run, so
// an import changes them in place for every car that uses them.
#include <string>
#include <string_view>
#include <vector>

#include "game/data/parameters/car_movement_parameters.h"

namespace game {

struct CarMoveData {
  float MaxSpeed = 260.0f;
  float SpeedRangeMultiplier = 1.0f;

  template <class V>
  void visit(V& v) {
    v("MaxSpeed", MaxSpeed);
    v("SpeedRangeMultiplier", SpeedRangeMultiplier);
  }
};

struct CarMoveDataAll {
  CarMoveData Player;
  std::vector<CarMoveData> BotVariants;

  template <class V>
  void visit(V& v) {
    v("Player", Player);
    v("BotVariants", BotVariants);
  }
};

class CarMovementExportImport {
 public:
  static constexpr const char* kResourcePath = "Parameters/CarMovementExportImport";
  static constexpr const char* kRemoteKey = "car_movements";
  static CarMovementExportImport& Instance();

  // Resource paths of CarMovementParameters assets.
  std::string Player;
  std::vector<std::string> BotVariants;

  // The referenced assets; null (logged) for a path that does not load.
  CarMovementParameters* PlayerParameters() const;
  std::vector<CarMovementParameters*> BotVariantParameters() const;

  std::string ExportToJson() const;
  // Sets each asset's top speed and multiplies its torque range. A text with a top speed or a
  // multiplier that is not a finite positive number is refused whole.
  void ImportFromJson(std::string_view json);

  template <class V>
  void visit(V& v) {
    v("Player", Player);
    v("BotVariants", BotVariants);
  }
};

}  // namespace game
