#include "engine/ui/raw_image.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void RawImage::PopulateMesh(UiMesh& mesh) {
  mesh.Clear();
  const RectTransform* rect = rectTransform();
  if (rect == nullptr) return;
  const Rect r = rect->rect();
  if (r.width <= 0.0f || r.height <= 0.0f) return;
  const Color32 c = Color32::From(color());
  const Rect& uv = uvRect_;
  const UiVertex corners[4] = {{{r.xMin(), r.yMin()}, {uv.xMin(), uv.yMin()}, c},
                               {{r.xMin(), r.yMax()}, {uv.xMin(), uv.yMax()}, c},
                               {{r.xMax(), r.yMax()}, {uv.xMax(), uv.yMax()}, c},
                               {{r.xMax(), r.yMin()}, {uv.xMax(), uv.yMin()}, c}};
  mesh.AddQuad(texture_.get(), corners);
}

}  // namespace engine
