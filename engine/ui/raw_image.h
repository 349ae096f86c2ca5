#pragma once
// Any texture in a UI rectangle, a render texture included (the 3D previews), with a uv rectangle.
#include <memory>

#include "engine/math/rect.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

class RawImage final : public Graphic {
 public:
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
    SetVerticesDirty();
  }
  Rect uvRect() const { return uvRect_; }
  void SetUvRect(Rect uv) {
    uvRect_ = uv;
    SetVerticesDirty();
  }

  void PopulateMesh(UiMesh& mesh) override;

  template <class V>
  void visit(V& v) {
    Graphic::visit(v);
  }

 private:
  std::shared_ptr<Texture> texture_;
  Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

// Clips the graphics below it to its rectangle (a scissor in the GL pass); graphics wholly
// outside are not drawn and not hit.
class RectMask2D final : public Component {
 public:
  template <class V>
  void visit(V&) {}
};

}  // namespace engine
