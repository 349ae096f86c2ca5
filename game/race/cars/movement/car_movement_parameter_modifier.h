#pragma once
// An installed modifier changes one tuning value at the moment the movement module reads it (for
// example a track stretch that lowers the top speed). None is shipped; the module consults them.
namespace game {

enum class EModifiableCarMovementParameterType {
  MaxSpeed = 0,
  MotorTorqueOverSpeed = 1,
  VelocityAngleDeviationFromDirectionToTargetPoint = 2,
  AllowedYAngleDeviationFromRoadDirection = 3,
};

inline constexpr int kModifiableCarMovementParameterTypeCount = 4;

class CarMovementParameterModifierBase {
 public:
  virtual ~CarMovementParameterModifierBase() = default;
  virtual EModifiableCarMovementParameterType ModifiedParameterType() const = 0;
  // `parametersLerpT` is where the module stands in the input range of that value (0..1).
  virtual void ModifyParameter(float& value, float parametersLerpT) = 0;
};

}  // namespace game
