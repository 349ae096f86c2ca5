#pragma once
// The templates set pieces make during a race, built in code: the cannon's shot and the crates a
// spawner drops. Each carries its own small mesh, made once and shared by every copy, and is made
// for the level's pools (SetPiecePools) when the level loads.
namespace game {

inline constexpr const char* kCannonBulletTemplate = "SetPieces/CannonBullet";
inline constexpr const char* kFallingCrateTemplate = "SetPieces/Crate";

void RegisterSetPieceTemplates();

}  // namespace game
