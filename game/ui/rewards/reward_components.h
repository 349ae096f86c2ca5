#pragma once
// Registers the post-race windows and their parts with the template and delayed-call tables.
namespace game {

void RegisterRewardComponents();

}  // namespace game
