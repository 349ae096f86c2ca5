#pragma once

namespace engine {

// The keys the game reads. Back is the device back key (Android's).
enum class KeyCode { Escape, Back, Space, Return, Backspace, LeftArrow, RightArrow, UpArrow, DownArrow, Count };

}  // namespace engine
