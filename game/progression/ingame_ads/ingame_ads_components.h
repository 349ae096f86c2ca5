#pragma once
// The in-game advert components that scenes and level templates carry, with the SDK's own.
namespace game {

void RegisterInGameAdsComponents();

}  // namespace game
