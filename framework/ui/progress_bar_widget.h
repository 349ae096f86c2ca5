#pragma once
// A bar whose fill shows a 0..1 value: by scaling the fill's Transform along x or y, or as a
// filled image's amount. ValueChanged is raised only when the stored value changes.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "framework/events/game_event.h"
#include "framework/values/float_value_smooth_damper.h"

namespace engine {
class Image;
}

namespace framework {

class ProgressBarWidget : public engine::Component {
 public:
  enum class FillType { TransformHorizontalScale = 0, TransformVerticalScale = 1, ImageFill = 2 };

  GameEvent<float> ValueChanged;

  float NormalizedValue() const { return m_NormalizedValue; }
  void SetNormalizedValue(float value);
  virtual void RefreshView();

  // Where the fill's moving edge is in the parent's space for a value.
  float ProgressBarFillEdgeXPosition() const { return GetProgressBarFillEdgeXPositionByNormalizedValue(m_NormalizedValue); }
  float ProgressBarFillEdgeYPosition() const { return GetProgressBarFillEdgeYPositionByNormalizedValue(m_NormalizedValue); }
  float GetProgressBarFillEdgeXPositionByNormalizedValue(float value) const;
  float GetProgressBarFillEdgeYPositionByNormalizedValue(float value) const;

  engine::Image* fill() const { return progressBarFill.get(); }
  void SetFill(engine::Ref<engine::Image> image, FillType type) {
    progressBarFill = std::move(image);
    fillType = type;
  }

  template <class V>
  void visit(V& v) {
    v("progressBarFill", progressBarFill);
    v("fillType", fillType);
    v("m_NormalizedValue", m_NormalizedValue);
  }

 protected:
  void OnCreate() override { RefreshView(); }

 private:
  float EdgePosition(int axis, float value) const;

  engine::Ref<engine::Image> progressBarFill;
  FillType fillType = FillType::TransformHorizontalScale;
  float m_NormalizedValue = 0.0f;
};

// Eases a bar towards its target value; its owner puts it on an update layer and sets targets.
class ProgressBarWidgetValueDamper : public FloatValueSmoothDamper {
 public:
  ProgressBarWidgetValueDamper(ProgressBarWidget& progressBarWidget, float smoothTime, float maxSpeed)
      : FloatValueSmoothDamper(0.0f, smoothTime, maxSpeed), progressBarWidget(&progressBarWidget) {}

 protected:
  void OnValueChanged() override {
    if (ProgressBarWidget* widget = progressBarWidget.get()) widget->SetNormalizedValue(CurrentValue());
  }

 private:
  engine::Ref<ProgressBarWidget> progressBarWidget;
};

}  // namespace framework
