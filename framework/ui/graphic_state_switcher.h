#pragma once
// Switches an image between an active and an inactive look (a locked button's greyed sprite);
// the image takes pointer hits only while active.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

namespace framework {

class ImageStateParameters {
 public:
  virtual ~ImageStateParameters() = default;
  virtual void Apply(engine::Image& target) = 0;
};

class SpriteImageStateParameters : public ImageStateParameters {
 public:
  std::string sprite;  // a sprite of the game's atlas by name
  std::shared_ptr<engine::Sprite> spriteAsset;  // set in code; wins over the name

  void Apply(engine::Image& target) override;

  template <class V>
  void visit(V& v) {
    v("sprite", sprite);
  }
};

template <typename T>
class GraphicInteractionStateSwitcherBase : public engine::Component {
 public:
  T activeStateImageParameters;
  T inactiveStateImageParameters;

  void SetTargetGraphic(engine::Ref<engine::Image> image) { targetGraphic = std::move(image); }

  void SetState(bool isActive) {
    engine::Image& image = targetGraphic.Checked();
    image.SetRaycastTarget(isActive);
    (isActive ? activeStateImageParameters : inactiveStateImageParameters).Apply(image);
  }

  template <class V>
  void visit(V& v) {
    v("targetGraphic", targetGraphic);
    v("activeStateImageParameters", activeStateImageParameters);
    v("inactiveStateImageParameters", inactiveStateImageParameters);
  }

 protected:
  void OnCreate() override {
    if (engine::Image* image = targetGraphic.get()) SetState(image->raycastTarget());
  }

 private:
  engine::Ref<engine::Image> targetGraphic;
};

class ImageInteractionStateAndSpriteSwitcher final : public GraphicInteractionStateSwitcherBase<SpriteImageStateParameters> {};

}  // namespace framework
