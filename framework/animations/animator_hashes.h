#pragma once
// Animation controller state and parameter names as the engine's integer hashes, computed once.
#include <string>
#include <string_view>

#include "engine/anim/animator.h"
#include "framework/utils/enum_table.h"

namespace framework {

// A name set in a template, hashed on first use.
class AnimatorPropertyHash {
 public:
  std::string propertyName;

  int PropertyHash() {
    if (!hashed) Hash();
    return m_PropertyHash;
  }
  void Hash() {
    m_PropertyHash = engine::Animator::StringToHash(propertyName);
    hashed = true;
  }
  bool IsNullOrEmpty() const { return propertyName.empty(); }

  template <class V>
  void visit(V& v) {
    v("propertyName", propertyName);
  }

 private:
  int m_PropertyHash = 0;
  bool hashed = false;
};

class AnimationPropertyCach {
 public:
  explicit AnimationPropertyCach(std::string_view propertyName)
      : propertyID(engine::Animator::StringToHash(propertyName)) {}
  operator int() const { return propertyID; }  // NOLINT(google-explicit-constructor)

 private:
  int propertyID;
};

// An enumeration member's animation state, by name or by hash (an EnumTable attribute).
class AnimatorStateHashAttribute {
 public:
  constexpr explicit AnimatorStateHashAttribute(std::string_view animationStateName)
      : stateName(animationStateName) {}
  constexpr explicit AnimatorStateHashAttribute(int animationStateHash) : hash(animationStateHash), byHash(true) {}
  int stateHash() const { return byHash ? hash : engine::Animator::StringToHash(stateName); }

 private:
  std::string_view stateName;
  int hash = 0;
  bool byHash = false;
};

namespace AnimatorStateHashAttributeExtensions {
// 0 for a value that is not a member or carries no state.
template <class E>
int GetAnimationStateHashFromEnumValue(E enumValue) {
  const AnimatorStateHashAttribute* attribute = GetAttributeFromEnumValue<AnimatorStateHashAttribute>(enumValue);
  return attribute != nullptr ? attribute->stateHash() : 0;
}
}  // namespace AnimatorStateHashAttributeExtensions

}  // namespace framework
