#pragma once
// Something that finishes later and says so once through the callback given to Start.
#include "framework/utils/callback.h"

namespace framework {

class IDelayedOperation {
 public:
  using Action = Callback<void()>;
  virtual ~IDelayedOperation() = default;
  virtual void Start(Action completionCallback) = 0;
};

}  // namespace framework
