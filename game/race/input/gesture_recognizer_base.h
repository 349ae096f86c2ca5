#pragma once
// A gesture recognizer ticked by its owner with the elapsed time.
namespace game {

class GestureRecognizerBase {
 public:
  virtual ~GestureRecognizerBase() = default;
  virtual void OnEnable() = 0;
  virtual void Update(float timeDelta) = 0;
};

}  // namespace game
