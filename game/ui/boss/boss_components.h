#pragma once

namespace game {

// The boss windows, the ladder's list and items and the start-by-advert panel, for templates
// and delayed calls by name. Registers the window and widget components it builds on first.
void RegisterBossComponents();

}  // namespace game
