#pragma once
// Registers the upgrade screen and its parts for templates.
namespace game {

void RegisterUpgradeComponents();

}  // namespace game
