#pragma once
// A sprite drawn in a UI rectangle: whole (optionally keeping the sprite's aspect), nine-sliced by
// the sprite's borders, or filled part way (progress bars, radial timers). Without a sprite it
// draws its colour. Its natural size (the sprite's pixels) is its preferred layout size.
#include <memory>
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/sprite.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };  // Tiled draws as Sliced
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// Where a fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90: the corner
// 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right. Radial180 and Radial360: the edge
// 0 bottom, 1 left, 2 top, 3 right.
using FillOrigin = int;

class Image final : public Graphic, public ILayoutElement {
 public:
  Image() = default;

  const std::shared_ptr<Sprite>& sprite() const;
  void SetSprite(std::shared_ptr<Sprite> sprite);
  // A sprite of the game's atlas by name (templates name their sprites this way).
  void SetSpriteName(std::string name);
  const std::string& spriteName() const { return spriteName_; }
  ImageType type() const { return type_; }
  void SetType(ImageType type) { Change(type_, type); }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { Change(fillMethod_, method); }
  FillOrigin fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(FillOrigin origin) { Change(fillOrigin_, origin); }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise) { Change(fillClockwise_, clockwise); }
  // The drawn part of a Filled image, 0..1; values outside are clamped.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool preserve) { Change(preserveAspect_, preserve); }
  bool fillCenter() const { return fillCenter_; }
  void SetFillCenter(bool fill) { Change(fillCenter_, fill); }

  // Sizes the rectangle to the sprite's pixels (anchors drawn together).
  void SetNativeSize();

  void PopulateMesh(UiMesh& mesh) override;
  float preferredWidth() const override;
  float preferredHeight() const override;

  template <class V>
  void visit(V& v) {
    Graphic::visit(v);
    v("sprite", spriteName_);
    v("type", type_);
    v("fillMethod", fillMethod_);
    v("fillOrigin", fillOrigin_);
    v("fillClockwise", fillClockwise_);
    v("fillAmount", fillAmount_);
    v("preserveAspect", preserveAspect_);
    v("fillCenter", fillCenter_);
  }

 private:
  template <class T>
  void Change(T& field, T value) {
    if (field == value) return;
    field = value;
    SetVerticesDirty();
  }

  mutable std::shared_ptr<Sprite> sprite_;
  std::string spriteName_;  // resolved through the game's atlas on first use
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  FillOrigin fillOrigin_ = 0;
  bool fillClockwise_ = true;
  float fillAmount_ = 1.0f;
  bool preserveAspect_ = false;
  bool fillCenter_ = true;
};

}  // namespace engine
