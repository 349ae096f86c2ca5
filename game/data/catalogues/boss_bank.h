#pragma once
// The bosses ("Data/BossBank"): who they are, their car and how they drive.
#include <string>
#include <vector>

#include "game/data/parameters/boss.h"

namespace game {

struct BossParameters {
  EBoss Type = EBoss::ElDiablo;
  std::string Name;
  std::string Avatar;      // sprite name in the UI atlas
  std::string CarPreview;  // sprite name in the UI atlas
  std::string CarPrefab;   // opponent car template resource path
  std::string AIProfile;   // AICarProfile resource path

  template <class V>
  void visit(V& v) {
    v("Type", Type);
    v("Name", Name);
    v("Avatar", Avatar);
    v("CarPreview", CarPreview);
    v("CarPrefab", CarPrefab);
    v("AIProfile", AIProfile);
  }
};

class BossBank {
 public:
  static constexpr const char* kResourcePath = "Data/BossBank";
  static BossBank& Instance();

  std::vector<BossParameters> Bosses;

  template <class V>
  void visit(V& v) {
    v("Bosses", Bosses);
  }
};

}  // namespace game
