#pragma once
// A canvas scaler whose width/height match follows the screen's aspect (longer side over shorter,
// so both orientations match alike): a tall phone fits its width, a squarer tablet its height.
#include "engine/ui/canvas_scaler.h"

namespace framework {

struct WidthHeightMatchValueByAspectData {
  float aspect = 0.0f;
  float matchWidthOrHeight = 0.0f;

  template <class V>
  void visit(V& v) {
    v("aspect", aspect);
    v("matchWidthOrHeight", matchWidthOrHeight);
  }
};

class AdaptiveCanvasScaler : public engine::CanvasScaler {
 public:
  WidthHeightMatchValueByAspectData a_WidthHeightMatchValueByAspectData;
  WidthHeightMatchValueByAspectData b_WidthHeightMatchValueByAspectData;

  // The match for a screen of that size.
  float MatchFor(engine::Vector2 screenSize) const;

  template <class V>
  void visit(V& v) {
    engine::CanvasScaler::visit(v);
    v("a_WidthHeightMatchValueByAspectData", a_WidthHeightMatchValueByAspectData);
    v("b_WidthHeightMatchValueByAspectData", b_WidthHeightMatchValueByAspectData);
  }

 protected:
  void BeforeScaleWithScreenSize(engine::Vector2 screenSize) override { SetMatchWidthOrHeight(MatchFor(screenSize)); }
};

}  // namespace framework
