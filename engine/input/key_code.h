#pragma once

namespace engine {

// The keys the game reads. Back is the device back key (Android's).
// F1 opens the developer menu on the desktop.
enum class KeyCode { Escape, Back, Space, Return, Backspace, LeftArrow, RightArrow, UpArrow, DownArrow, F1, Count };

}  // namespace engine
