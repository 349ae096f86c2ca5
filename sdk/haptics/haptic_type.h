#pragma once
// The feedback kinds of the haptics package. The integers are the JSON form of the components
// that name one (a button's click, an obstacle's hit, TapticPlayer).
namespace sdk {

enum class HapticType {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
};

// "LightImpact" and so on; "Unknown" for a value that is not a member.
const char* HapticTypeName(HapticType type);

}  // namespace sdk
