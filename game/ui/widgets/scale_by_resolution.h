#pragma once
// Scales its object to the integer size of a reference rectangle (or of the screen), re-applied
// only when that size changes. Its first frame always applies.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

namespace game {

class ScaleByResolution : public engine::Component {
 public:
  class BaseScaler {
   public:
    explicit BaseScaler(engine::Transform& transform) : transform(&transform) {}
    virtual ~BaseScaler() = default;
    virtual int CurrentWidth() const = 0;
    virtual int CurrentHeight() const = 0;
    void CacheValues() {
      cachedWidth = CurrentWidth();
      cachedHeight = CurrentHeight();
    }
    // Applies the scale when the size moved since the last call.
    void Refresh();

   protected:
    engine::Ref<engine::Transform> transform;
    int cachedWidth = 0;
    int cachedHeight = 0;
  };

  // The screen in pixels.
  class RuntimeScaler final : public BaseScaler {
   public:
    using BaseScaler::BaseScaler;
    int CurrentWidth() const override;
    int CurrentHeight() const override;
  };

  class ScalerByReferenceRectTransform final : public BaseScaler {
   public:
    ScalerByReferenceRectTransform(engine::Transform& transform, engine::Ref<engine::RectTransform> reference)
        : BaseScaler(transform), referenceRectTransform(std::move(reference)) {}
    int CurrentWidth() const override;
    int CurrentHeight() const override;

   private:
    engine::Ref<engine::RectTransform> referenceRectTransform;
  };

  void SetReference(engine::Ref<engine::RectTransform> reference) { referenceRectTransform = std::move(reference); }

  template <class V>
  void visit(V& v) {
    v("referenceRectTransform", referenceRectTransform);
  }

 protected:
  void OnCreate() override;
  void LateUpdate() override;

 private:
  engine::Ref<engine::RectTransform> referenceRectTransform;
  std::unique_ptr<BaseScaler> scaler;
};

}  // namespace game
