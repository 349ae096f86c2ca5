#include "engine/input/ui_touch_claims.h"

#include <cstdint>

namespace engine {
namespace {
uint64_t g_claimed = 0;  // finger ids are small: the lowest free id at each press
bool Valid(int fingerId) { return fingerId >= 0 && fingerId < 64; }
uint64_t Bit(int fingerId) { return uint64_t{1} << fingerId; }
}  // namespace

bool UiTouchClaims::IsClaimed(int fingerId) { return Valid(fingerId) && (g_claimed & Bit(fingerId)) != 0; }

void UiTouchClaims::Claim(int fingerId) {
  if (Valid(fingerId)) g_claimed |= Bit(fingerId);
}

void UiTouchClaims::Release(int fingerId) {
  if (Valid(fingerId)) g_claimed &= ~Bit(fingerId);
}

void UiTouchClaims::ReleaseAll() { g_claimed = 0; }

}  // namespace engine
