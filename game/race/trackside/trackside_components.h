#pragma once
// The track-side togglers and set pieces that level templates place.
namespace game {

void RegisterTracksideComponents();

}  // namespace game
