#pragma once
// The bosses ("Data/BossBank"): who they are, their car and how they drive.
#include <string>
#include <string_view>
#include <vector>

#include "game/data/parameters/boss.h"

namespace game {

struct BossParameters {
  EBoss Type = EBoss::ElDiablo;
  std::string Name;
  std::string Avatar;      // sprite path; the UI atlas names it by its last part
  std::string CarPreview;  // sprite path, as Avatar
  std::string CarPrefab;   // opponent car template resource path
  std::string AIProfile;   // AICarProfile resource path

  // The atlas sprite of a sprite path: its last part ("UI/Bosses/Avatar_Chen" is "Avatar_Chen").
  static std::string_view SpriteName(std::string_view path) { return path.substr(path.find_last_of('/') + 1); }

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
