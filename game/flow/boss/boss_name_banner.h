#pragma once
// The board over the boss's entrance with the current boss's name in block letters, rebuilt when
// the scene is shown for a boss whose name differs from the last one (never per frame).
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/render/mesh.h"

namespace game {

class BossNameBanner final : public engine::Component {
 public:
  // Metres per letter cell; a letter is five cells wide and seven high.
  float cellSize = 0.12f;

  const std::string& ShownName() const { return shownName; }
  // The board and the letters of `name` (upper-cased; letters and '-' drawn, others left blank).
  static std::shared_ptr<engine::Mesh> BuildMesh(std::string_view name, float cellSize);

 protected:
  void OnEnable() override;

 private:
  std::string shownName;
  bool built = false;
};

}  // namespace game
