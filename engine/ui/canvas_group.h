#pragma once
// Fades and input switches for a whole UI subtree. Groups multiply their alpha and AND their
// switches down the tree, up to a group that ignores its parents' groups.
#include "engine/core/component.h"

namespace engine {

class Transform;

class CanvasGroup final : public Component {
 public:
  // 0..1, multiplied into every graphic below.
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
  // Groups further up do not apply below this one.
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool ignore) { ignoreParentGroups_ = ignore; }

  template <class V>
  void visit(V& v) {
    v("alpha", alpha_);
    v("interactable", interactable_);
    v("blocksRaycasts", blocksRaycasts_);
    v("ignoreParentGroups", ignoreParentGroups_);
  }

  struct State {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  // What the enabled groups at and above `transform` make of it.
  static State Resolve(const Transform& transform);

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
