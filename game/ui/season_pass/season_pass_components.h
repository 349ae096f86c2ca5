#pragma once
namespace game {
// The season-pass screen, its rows, cells, content views and widgets, for their templates.
void RegisterSeasonPassComponents();
}  // namespace game
