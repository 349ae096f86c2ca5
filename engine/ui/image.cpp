/*
 * Builds the quads of an image from its sprite, rectangle and fill settings. PopulateMesh first
 * fits the rectangle to the sprite's aspect if asked, then takes one of three paths: nine parts
 * for a bordered sprite, one plain quad, or a partial fill. Straight fills crop the quad, while
 * radial fills all go through AddSector, which cuts the rectangle into triangles around a centre.
 * The sprite may be given directly or by name; a name is looked up on first use, and changing
 * either marks the quads stale and notes a layout change.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/scalar.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_atlas.h"

namespace engine {
namespace {

// A triangle as a quad whose last two corners coincide (the pass draws quads only).
void AddTriangle(UiMesh& mesh, const Texture* texture, const Rect& r, const Rect& uv, Color32 c, Vector2 a, Vector2 b,
                 Vector2 d) {
  auto vertex = [&](Vector2 p) {
    // The position inside the rectangle picks the same fraction of the texture area, so a sector
    // shows its part of the picture unstretched: x = 0 in a rectangle from -50 to 50 lands halfway
    // across uv.
    const Vector2 t{(p.x - r.x) / r.width, (p.y - r.y) / r.height};
    return UiVertex{p, {uv.x + t.x * uv.width, uv.y + t.y * uv.height}, c};
  };
  const UiVertex corners[4] = {vertex(a), vertex(b), vertex(d), vertex(d)};
  mesh.AddQuad(texture, corners);
}

// Where a ray from `from` (inside r) along `angle` degrees leaves the rectangle.
Vector2 Exit(const Rect& r, Vector2 from, float angle) {
  const Vector2 d{std::cos(angle * Mathf::Deg2Rad), std::sin(angle * Mathf::Deg2Rad)};
  // The nearest side ahead of the ray decides. The 1e-6 limits skip sides the ray runs along: at
  // 90 degrees the cosine comes out as a tiny non-zero number, and from a corner or edge that
  // would give t = 0 and collapse the sector.
  float t = Mathf::Infinity;
  if (d.x > 1e-6f) t = std::min(t, (r.xMax() - from.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, (r.xMin() - from.x) / d.x);
  if (d.y > 1e-6f) t = std::min(t, (r.yMax() - from.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, (r.yMin() - from.y) / d.y);
  return from + d * t;
}

// The sector of r seen from `centre`, from `start` degrees turning by `sweep` (negative: clockwise),
// as a fan of triangles through the rectangle's corners that it passes.
void AddSector(UiMesh& mesh, const Texture* texture, const Rect& r, const Rect& uv, Color32 c, Vector2 centre,
               float start, float sweep) {
  if (std::fabs(sweep) < 1e-4f) return;
  const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
  struct Point {
    float along;  // degrees from the start, in the sweep's direction
    Vector2 at;
  };
  // Room for the start, at most four corners and the end.
  Point points[6];
  int count = 0;
  points[count++] = {0.0f, Exit(r, centre, start)};
  for (const Vector2& corner : corners) {
    const Vector2 d = corner - centre;
    // In a quarter fill the centre is itself a corner and has no direction from there.
    if (d.SqrMagnitude() < 1e-6f) continue;
    float along = std::atan2(d.y, d.x) * Mathf::Rad2Deg - start;
    if (sweep < 0.0f) along = -along;
    // fmod keeps the sign of its input, so the second pass brings negatives into 0..360: -90
    // becomes 270.
    along = std::fmod(std::fmod(along, 360.0f) + 360.0f, 360.0f);
    // Corners on the start or end ray are left out, since Exit already supplies those points. Half
    // a square turning clockwise from the top (start 90, sweep -180) keeps the right-hand corners
    // at 45 and 135, giving three triangles.
    if (along > 1e-3f && along < std::fabs(sweep) - 1e-3f) points[count++] = {along, corner};
  }
  points[count++] = {std::fabs(sweep), Exit(r, centre, start + sweep)};
  // The corners were visited in a fixed order, but the fan needs neighbours in turning order.
  for (int i = 1; i < count; ++i)  // a handful of points: insertion sort by angle
    for (int j = i; j > 0 && points[j].along < points[j - 1].along; --j) std::swap(points[j], points[j - 1]);
  for (int i = 0; i + 1 < count; ++i) AddTriangle(mesh, texture, r, uv, c, centre, points[i].at, points[i + 1].at);
}

}  // namespace

const std::shared_ptr<Sprite>& Image::sprite() const {
  // While the result is null the lookup runs again on each call, so a sprite that turns up later
  // is still found.
  if (sprite_ == nullptr && !spriteName_.empty()) sprite_ = SpriteAtlas::Find(spriteName_);
  return sprite_;
}

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
  if (sprite_ == sprite) return;
  sprite_ = std::move(sprite);
  // Otherwise setting a null sprite would make sprite() look the old name up again.
  spriteName_.clear();
  SetVerticesDirty();
  RectTransform::NoteChange();  // the preferred size follows the sprite
}

void Image::SetSpriteName(std::string name) {
  sprite_ = nullptr;
  spriteName_ = std::move(name);
  SetVerticesDirty();
  RectTransform::NoteChange();
}

void Image::SetFillAmount(float amount) { Change(fillAmount_, Mathf::Clamp01(amount)); }

void Image::SetNativeSize() {
  const Sprite* s = sprite().get();
  RectTransform* rect = rectTransform();
  if (s == nullptr || rect == nullptr) return;
  // Bringing the anchors together removes any stretch with the parent, so the size delta alone
  // sets the size.
  rect->SetAnchorMax(rect->anchorMin());
  rect->SetSizeDelta(s->rect.size());
}

float Image::preferredWidth() const { return sprite() != nullptr ? sprite()->rect.width : 0.0f; }
float Image::preferredHeight() const { return sprite() != nullptr ? sprite()->rect.height : 0.0f; }

void Image::PopulateMesh(UiMesh& mesh) {
  mesh.Clear();
  const RectTransform* rectTransform = this->rectTransform();
  if (rectTransform == nullptr) return;
  Rect r = rectTransform->rect();
  if (r.width <= 0.0f || r.height <= 0.0f) return;
  const Sprite* s = sprite().get();
  const Texture* texture = s != nullptr ? s->texture.get() : nullptr;
  const Rect uv = s != nullptr ? s->uv() : Rect{0.0f, 0.0f, 1.0f, 1.0f};
  const Color32 c = Color32::From(color());

  // A sprite without a border has nothing to slice and falls through to the plain quad.
  const bool sliced = (type_ == ImageType::Sliced || type_ == ImageType::Tiled) && s != nullptr &&
                      s->border != Vector4{};
  if (preserveAspect_ && s != nullptr && !sliced && s->rect.height > 0.0f) {
    const float aspect = s->rect.width / s->rect.height;
    const Vector2 pivot = rectTransform->pivot();
    // The side with room to spare shrinks, and the pivot shares out the gap: a square sprite in
    // 200 x 100 becomes 100 wide, moved right by 50 at pivot 0.5.
    if (r.width / r.height > aspect) {
      const float width = r.height * aspect;
      r.x += (r.width - width) * pivot.x;
      r.width = width;
    } else {
      const float height = r.width / aspect;
      r.y += (r.height - height) * pivot.y;
      r.height = height;
    }
  }

  if (sliced) {
    float l = s->border.x, b = s->border.y, rt = s->border.z, t = s->border.w;
    // Borders too wide for the rectangle shrink in proportion instead of overlapping: 30 + 30 in a
    // width of 40 become 20 + 20, leaving an empty middle.
    if (l + rt > r.width) {
      const float k = r.width / (l + rt);
      l *= k;
      rt *= k;
    }
    if (b + t > r.height) {
      const float k = r.height / (b + t);
      b *= k;
      t *= k;
    }
    const float texW = static_cast<float>(std::max(1, s->texture != nullptr ? s->texture->width : 1));
    const float texH = static_cast<float>(std::max(1, s->texture != nullptr ? s->texture->height : 1));
    const float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - rt, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + b, r.yMax() - t, r.yMax()};
    // Texture cuts use the full border even when the drawn one was shrunk, so corners are
    // squeezed, not cropped. The floor of 1 on texture sizes avoids dividing by zero.
    const float us[4] = {uv.xMin(), uv.xMin() + s->border.x / texW, uv.xMax() - s->border.z / texW, uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + s->border.y / texH, uv.yMax() - s->border.w / texH, uv.yMax()};
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x) {
        if (x == 1 && y == 1 && !fillCenter_) continue;
        mesh.AddRect(texture, Rect::MinMaxRect(xs[x], ys[y], xs[x + 1], ys[y + 1]),
                Rect::MinMaxRect(us[x], vs[y], us[x + 1], vs[y + 1]), c);
      }
    return;
  }

  if (type_ != ImageType::Filled || fillAmount_ >= 1.0f) {
    mesh.AddRect(texture, r, uv, c);
    return;
  }
  if (fillAmount_ <= 0.0f) return;
  const float a = fillAmount_;
  switch (fillMethod_) {
    case FillMethod::Horizontal:
    case FillMethod::Vertical: {
      // The filled part from the origin edge: left or right, bottom or top.
      const bool vertical = fillMethod_ == FillMethod::Vertical;
      // Rectangle and texture area are cut by the same fraction, so the picture is cropped: 0.25
      // of a width of 200 draws the first 50, or the last 50 with origin 1.
      Rect part = r, partUv = uv;
      (vertical ? part.height : part.width) *= a;
      (vertical ? partUv.height : partUv.width) *= a;
      if (fillOrigin_ == 1) {
        (vertical ? part.y : part.x) = vertical ? r.yMax() - part.height : r.xMax() - part.width;
        (vertical ? partUv.y : partUv.x) = vertical ? uv.yMax() - partUv.height : uv.xMax() - partUv.width;
      }
      mesh.AddRect(texture, part, partUv, c);
      return;
    }
    case FillMethod::Radial90: {
      // The corner the fill turns about, and the edge it starts from when turning clockwise.
      const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
      const float clockwiseStart[4] = {90.0f, 0.0f, 270.0f, 180.0f};
      // Folds any origin, negative ones too, into 0..3: -1 becomes 3.
      const int o = ((fillOrigin_ % 4) + 4) % 4;
      // Turning the other way starts at the opposite edge of the quarter: from the bottom left,
      // clockwise runs 90 to 0 and anticlockwise 0 to 90.
      const float start = fillClockwise_ ? clockwiseStart[o] : clockwiseStart[o] - 90.0f;
      AddSector(mesh, texture, r, uv, c, corners[o], start, (fillClockwise_ ? -90.0f : 90.0f) * a);
      return;
    }
    case FillMethod::Radial180: {
      const Vector2 edges[4] = {{r.center().x, r.yMin()}, {r.xMin(), r.center().y}, {r.center().x, r.yMax()},
                                {r.xMax(), r.center().y}};
      // The fill turns about the middle of an edge: from the bottom one, clockwise goes from left
      // (180) over the top to right (0), and anticlockwise starts at 0.
      const float clockwiseStart[4] = {180.0f, 90.0f, 0.0f, 270.0f};
      const int o = ((fillOrigin_ % 4) + 4) % 4;
      const float start = fillClockwise_ ? clockwiseStart[o] : clockwiseStart[o] - 180.0f;
      AddSector(mesh, texture, r, uv, c, edges[o], start, (fillClockwise_ ? -180.0f : 180.0f) * a);
      return;
    }
    case FillMethod::Radial360: {
      const float towards[4] = {270.0f, 180.0f, 90.0f, 0.0f};  // bottom, left, top, right
      const int o = ((fillOrigin_ % 4) + 4) % 4;
      // Both turning directions start on the same ray here, so only the sign of the sweep differs.
      AddSector(mesh, texture, r, uv, c, r.center(), towards[o], (fillClockwise_ ? -360.0f : 360.0f) * a);
      return;
    }
  }
}

}  // namespace engine
