#pragma once
// Fingers whose press landed on an interactable UI control: the press is the control's, so
// gameplay touch input (driving) skips that finger until it lifts. The UI's event system claims
// and releases; gameplay only asks.
namespace engine {

class UiTouchClaims {
 public:
  static bool IsClaimed(int fingerId);
  static void Claim(int fingerId);
  static void Release(int fingerId);
  static void ReleaseAll();
};

}  // namespace engine
