#pragma once
// The start screen between races, armed from the profile; its start button starts a boss or a
// common race as the coming race is.
namespace game {

void ShowStartScreenUI();

}  // namespace game
