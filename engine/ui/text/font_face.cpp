/*
 * Turns font files into faces that can be shaped and rasterized. LoadResource reads a whole file
 * into a shared FontFile, and Create opens one face of it twice, in FreeType for glyph bitmaps and
 * in HarfBuzz for shaping. Both read the same bytes in place, so the face holds the file for as
 * long as it lives. Rasterize works through the single size and glyph slot of the FreeType face,
 * so its result is copied out before the next call replaces it.
 */
#include "engine/ui/text/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>

#include "engine/resources/resource_store.h"

namespace engine {

std::shared_ptr<const FontFile> FontFile::LoadResource(ResourceStore& store, const std::string& path) {
  const std::filesystem::path file = store.Locate(path, {".ttf", ".otf", ".ttc"});
  if (file.empty()) return nullptr;
  std::optional<std::string> bytes = ResourceStore::ReadFile(file);
  if (!bytes || bytes->empty()) return nullptr;
  auto font = std::make_shared<FontFile>();
  font->path = path;
  font->bytes.assign(bytes->begin(), bytes->end());
  return font;
}

std::unique_ptr<FontFace> FontFace::Create(FT_LibraryRec_* library, std::shared_ptr<const FontFile> file,
                                           int faceIndex) {
  // The constructor is private, so make_unique cannot be used. From here on an early return
  // releases whatever was opened, through the destructor.
  std::unique_ptr<FontFace> face(new FontFace());
  face->file_ = std::move(file);
  face->name_ = face->file_->path + (faceIndex != 0 ? "#" + std::to_string(faceIndex) : "");
  const auto& bytes = face->file_->bytes;
  // FreeType does not copy the memory it is given, so file_ has to be set first and outlive face_.
  if (FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), faceIndex, &face->face_) != 0) {
    face->face_ = nullptr;
    return nullptr;
  }
  // Bitmap-only fonts are refused, because Rasterize needs outlines.
  if (!FT_IS_SCALABLE(face->face_)) return nullptr;
  hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(bytes.data()), static_cast<unsigned>(bytes.size()),
                                   HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  hb_face_t* shapingFace = hb_face_create(blob, static_cast<unsigned>(faceIndex));
  // The HarfBuzz objects are reference counted: the face keeps the blob and the font keeps the
  // face, so only the local references are dropped here.
  hb_blob_destroy(blob);
  face->shapingFont_ = hb_font_create(shapingFace);
  hb_face_destroy(shapingFace);
  const float units = static_cast<float>(face->face_->units_per_EM);
  // With the scale equal to the em, shaping results come out in font units.
  hb_font_set_scale(face->shapingFont_, face->face_->units_per_EM, face->face_->units_per_EM);
  face->unitsPerEm_ = units;
  face->bold_ = (face->face_->style_flags & FT_STYLE_FLAG_BOLD) != 0;
  face->ascender_ = face->face_->ascender / units;
  // FreeType gives the descender as negative below the baseline: -250 in a 1000 unit em becomes
  // 0.25.
  face->descender_ = -face->face_->descender / units;
  face->lineHeight_ = std::max(face->face_->height / units, face->ascender_ + face->descender_);
  return face;
}

// Runs before the members are destroyed, so the bytes in file_ are still there while both
// libraries let go of them.
FontFace::~FontFace() {
  if (shapingFont_ != nullptr) hb_font_destroy(shapingFont_);
  if (face_ != nullptr) FT_Done_Face(face_);
}

// Index 0 is the font's missing glyph.
bool FontFace::HasGlyph(char32_t codePoint) const { return FT_Get_Char_Index(face_, codePoint) != 0; }

bool FontFace::Rasterize(uint32_t glyph, int pixelSize, bool bold, GlyphBitmap& out) const {
  out = GlyphBitmap{};
  // Set on each call because the face is shared by all sizes; a width of 0 means the same as the
  // height.
  if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
  if (FT_Load_Glyph(face_, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return false;
  FT_GlyphSlot slot = face_->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return false;
  // The strength is in 1/64 pixel: at 40 pixels it is 40 * 64 * 0.05 = 128, or 2 pixels.
  if (bold) FT_Outline_Embolden(&slot->outline, static_cast<FT_Pos>(pixelSize * 64 * kSyntheticBoldEm));
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
  const FT_Bitmap& bitmap = slot->bitmap;
  out.width = static_cast<int>(bitmap.width);
  out.height = static_cast<int>(bitmap.rows);
  out.left = slot->bitmap_left;
  out.top = slot->bitmap_top;
  out.coverage.resize(static_cast<size_t>(out.width) * out.height);
  // Copied row by row, as the pitch may be larger than the width.
  for (int row = 0; row < out.height; ++row)
    std::copy_n(bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch, out.width,
                out.coverage.begin() + static_cast<ptrdiff_t>(row) * out.width);
  return true;
}

}  // namespace engine
