#pragma once
// An object a pool can hand out. It is free only by its own state: the pool never marks it taken.
namespace framework {

class IPoolObject {
 public:
  virtual ~IPoolObject() = default;
  // Called once, when the pool makes the object.
  virtual void Init() = 0;
  virtual bool CanBeUsed() const = 0;
};

}  // namespace framework
