/*
 * Builds the quads for a laid-out text by running one glyph routine over the whole layout several
 * times. Each pass has its own offset and, for shadow and outline, a single colour that overrides
 * the tag colours. The mesh is emptied first and passes are appended in drawing order. The atlas
 * applies its changes once, after the last pass has asked for its glyphs.
 */
#include "engine/ui/text/text_mesh.h"

namespace engine {

namespace {

void AddGlyphs(const TextLayout& layout, const StyledText& styled, GlyphAtlas& atlas, Vector2 offset,
               const Color* passColor, const TextMeshStyle& style, UiMesh& mesh) {
  for (const LaidGlyph& laid : layout.glyphs) {
    // Only the blank is skipped; a placeholder has no face either but is still asked of the atlas.
    if (laid.face == nullptr && laid.glyph == kBlankGlyph) continue;
    const TextStyle& textStyle = styled.styles[laid.style];
    const uint16_t pixelSize = GlyphAtlas::QuantizeSize(laid.size);
    const AtlasGlyph& glyph = atlas.Get({laid.face, laid.glyph, pixelSize, textStyle.bold});
    if (glyph.page == nullptr) continue;
    // The atlas picture is made at a quantized size, so its measures are scaled back: a size of 33
    // drawn from a 32 pixel glyph is enlarged by 1.03125.
    const float scale = laid.size / pixelSize;
    const float x0 = laid.x + offset.x + glyph.left * scale;
    const float x1 = x0 + glyph.width * scale;
    const float yTop = laid.y + offset.y + glyph.top * scale;
    const float yBottom = yTop - glyph.height * scale;
    // The offset is taken out so that shadow and outline slant exactly like the text. A top 10
    // above the baseline moves right by 2, and parts below it move left.
    const float shearTop = textStyle.italic ? (yTop - laid.y - offset.y) * kItalicShear : 0.0f;
    const float shearBottom = textStyle.italic ? (yBottom - laid.y - offset.y) * kItalicShear : 0.0f;
    Color color;
    if (passColor != nullptr) {
      color = *passColor;
      // Fading the label fades its shadow and outline too.
      color.a *= style.color.a;
    } else {
      color = textStyle.color ? textStyle.color->ToColor() : style.color;
      if (textStyle.color) color.a *= style.color.a;
    }
    const Color32 vertexColor = Color32::From(color);
    const UiVertex corners[4] = {
        {{x0 + shearBottom, yBottom}, {glyph.uvMin.x, glyph.uvMin.y}, vertexColor},
        {{x0 + shearTop, yTop}, {glyph.uvMin.x, glyph.uvMax.y}, vertexColor},
        {{x1 + shearTop, yTop}, {glyph.uvMax.x, glyph.uvMax.y}, vertexColor},
        {{x1 + shearBottom, yBottom}, {glyph.uvMax.x, glyph.uvMin.y}, vertexColor},
    };
    mesh.AddQuad(glyph.page, corners);
  }
}

}  // namespace

void BuildTextMesh(const TextLayout& layout, const StyledText& styled, const TextMeshStyle& style, GlyphAtlas& atlas,
                   UiMesh& mesh) {
  mesh.Clear();
  if (style.shadowColor.a > 0.0f && (style.shadowOffset.x != 0.0f || style.shadowOffset.y != 0.0f))
    AddGlyphs(layout, styled, atlas, style.shadowOffset, &style.shadowColor, style, mesh);
  if (style.outlineWidth > 0.0f && style.outlineColor.a > 0.0f) {
    const float w = style.outlineWidth;
    // About one over the square root of two, so the diagonal copies lie as far from the glyph as
    // the straight ones.
    const float d = w * 0.7071f;
    const Vector2 offsets[8] = {{w, 0}, {-w, 0}, {0, w}, {0, -w}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
    for (Vector2 offset : offsets) AddGlyphs(layout, styled, atlas, offset, &style.outlineColor, style, mesh);
  }
  AddGlyphs(layout, styled, atlas, Vector2::zero, nullptr, style, mesh);
  atlas.ApplyChanges();
}

}  // namespace engine
