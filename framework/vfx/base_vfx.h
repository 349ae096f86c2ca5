#pragma once
// One pooled effect instance. It is free again once it has ended by itself (CanBeUsed); the pool
// never marks it taken. An instance starts inactive whatever its template says, so an effect stored
// active in its template is not shown, nor counted busy, before its first play.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "framework/pools/pool_object.h"
#include "framework/vfx/vfx_parameters.h"

namespace framework {

class BaseVFX : public engine::Component, public IPoolObject, public IVFXStopHandler {
 public:
  std::string soundOnPlay;

  void Init() override;
  virtual void ApplyParameters(const std::shared_ptr<const VFXParameters>& parameters);
  // Plays soundOnPlay (an empty path plays nothing) and keeps follow parameters when given.
  virtual void Play(const std::shared_ptr<const VFXParameters>& parameters);

  const FollowTransformParameters* followTransformParameters() const { return followTransformParameters_.get(); }

  template <class V>
  void visit(V& v) {
    v("soundOnPlay", soundOnPlay);
  }

 protected:
  void LateUpdate() override { FollowTarget(); }
  void FollowTarget();

 private:
  std::shared_ptr<const FollowTransformParameters> followTransformParameters_;
};

}  // namespace framework
