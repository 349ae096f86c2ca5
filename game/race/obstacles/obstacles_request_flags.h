#pragma once
// Which obstacles a register query wants; every requested flag must hold (None matches all).
namespace game {

enum class EObstaclesRequestFlags : int {
  None = 0,
  Lethal = 1,
  NonLethal = 2,
  Static = 4,
  All = 7,
};

constexpr EObstaclesRequestFlags operator|(EObstaclesRequestFlags a, EObstaclesRequestFlags b) {
  return static_cast<EObstaclesRequestFlags>(static_cast<int>(a) | static_cast<int>(b));
}

constexpr bool HasFlag(EObstaclesRequestFlags flags, EObstaclesRequestFlags flag) {
  return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
}

}  // namespace game
