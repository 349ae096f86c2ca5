#pragma once
// What a caller may pass when it plays an effect, and the handle it gets back.
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

namespace framework {

class IVFXStopHandler {
 public:
  virtual void Stop() = 0;

 protected:
  ~IVFXStopHandler() = default;
};

class VFXParameters {
 public:
  virtual ~VFXParameters() = default;
};

// The effect stays at `offset` in the followed object's local space while that object exists.
class FollowTransformParameters final : public VFXParameters {
 public:
  FollowTransformParameters() = default;
  FollowTransformParameters(engine::Transform* followed, engine::Vector3 localOffset)
      : transform(followed), offset(localOffset) {}

  engine::Ref<engine::Transform> transform;
  engine::Vector3 offset;
};

}  // namespace framework
