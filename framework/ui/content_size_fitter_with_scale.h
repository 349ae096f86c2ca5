#pragma once
// Sizes its rectangle to the largest scaled size of other rectangles (a frame around whichever
// of several scaled panels is showing). Runs in the layout pass like a content size fitter.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"

namespace framework {

class ContentSizeFitterWithScale : public engine::Component, public engine::ILayoutSelfController {
 public:
  enum class FitMode { Unconstrained = 0, PreferredSize = 1 };

  std::vector<engine::Ref<engine::RectTransform>> trackedRectTransforms;

  FitMode HorizontalFit() const { return m_HorizontalFit; }
  void SetHorizontalFit(FitMode fit) { Change(m_HorizontalFit, fit); }
  FitMode VerticalFit() const { return m_VerticalFit; }
  void SetVerticalFit(FitMode fit) { Change(m_VerticalFit, fit); }

  void SetLayout(engine::RectAxis axis) override;

  template <class V>
  void visit(V& v) {
    v("trackedRectTransforms", trackedRectTransforms);
    v("m_HorizontalFit", m_HorizontalFit);
    v("m_VerticalFit", m_VerticalFit);
  }

 protected:
  void OnEnable() override { SetDirty(); }

 private:
  engine::RectTransform* rectTransform();
  void Change(FitMode& field, FitMode value) {
    if (field == value) return;
    field = value;
    SetDirty();
  }
  void SetDirty();

  FitMode m_HorizontalFit = FitMode::Unconstrained;
  FitMode m_VerticalFit = FitMode::Unconstrained;
  engine::RectTransform* rect = nullptr;
};

}  // namespace framework
