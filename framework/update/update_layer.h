#pragma once
// The nine update layers and which of the ticker's passes drives each.
#include "framework/utils/enum_table.h"

namespace framework {

enum class EUpdateLayer : int {
  Common = 0,
  Gameplay = 1,
  Input = 2,
  Effects = 3,
  Animations = 4,
  Sounds = 5,
  Physics = 6,
  UnscaledTime = 7,
  LateUpdate = 8,
};

enum class EUpdateType : int { Regular = 0, Physics = 1, UnscaledTime = 2, LateUpdate = 3 };

// Carried by the layers not driven by the regular per-frame pass.
struct UpdateLayerPropertiesAttribute {
  EUpdateType updateType = EUpdateType::Regular;
};

template <>
struct EnumTable<EUpdateLayer> {
  using Props = UpdateLayerPropertiesAttribute;
  static constexpr EnumMember<EUpdateLayer, Props> members[] = {
      {EUpdateLayer::Common, "Common"},
      {EUpdateLayer::Gameplay, "Gameplay"},
      {EUpdateLayer::Input, "Input"},
      {EUpdateLayer::Effects, "Effects"},
      {EUpdateLayer::Animations, "Animations"},
      {EUpdateLayer::Sounds, "Sounds"},
      {EUpdateLayer::Physics, "Physics", Props{EUpdateType::Physics}},
      {EUpdateLayer::UnscaledTime, "UnscaledTime", Props{EUpdateType::UnscaledTime}},
      {EUpdateLayer::LateUpdate, "LateUpdate", Props{EUpdateType::LateUpdate}},
  };
};

}  // namespace framework
