#pragma once
namespace game {
// The shop windows, cells and rows, for their templates; registers the widgets and windows first.
void RegisterShopComponents();
}  // namespace game
