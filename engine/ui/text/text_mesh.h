#pragma once
// Laid-out glyphs turned into UI quads from the shared atlas: the shadow first, then the outline
// (the glyph repeated around itself), then the text, so each draws under the next.
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/ui/text/glyph_atlas.h"
#include "engine/ui/text/rich_text.h"
#include "engine/ui/text/text_layout.h"
#include "engine/ui/ui_mesh.h"

namespace engine {

struct TextMeshStyle {
  Color color = Color::white;  // the label's colour; tag colours replace it, its alpha still applies
  Color outlineColor = Color::black;
  float outlineWidth = 0.0f;  // canvas units; 0: none
  Color shadowColor = Color::clear;
  Vector2 shadowOffset;  // none when zero or the colour is clear
};

inline constexpr float kItalicShear = 0.2f;  // x moved per unit of height above the baseline

void BuildTextMesh(const TextLayout& layout, const StyledText& styled, const TextMeshStyle& style, GlyphAtlas& atlas,
                   UiMesh& mesh);

}  // namespace engine
