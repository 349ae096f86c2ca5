/*
 * Owns the one FontLibrary and decides which faces a text is drawn with. Face loads a font on
 * first request and remembers the outcome under its path and face index, including failures.
 * FaceChain builds on it, putting the label's font first and adding fallbacks only while some
 * character is still uncovered. Face pointers handed out belong to the library and end with Reset,
 * which generation() lets holders notice.
 */
#include "engine/ui/text/font_library.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/resources/resource_store.h"

namespace engine {

namespace {
std::unique_ptr<FontLibrary>& Slot() {
  static std::unique_ptr<FontLibrary> library;
  return library;
}
int resets = 0;
}  // namespace

FontLibrary& FontLibrary::Instance() {
  // The first creation goes through Reset too, so generation() moves from 0 to 1 here.
  if (!Slot()) Reset();
  return *Slot();
}

void FontLibrary::Reset(int atlasPageSize) {
  // The old library is destroyed before the new one is built, so the two never exist side by side.
  Slot().reset();
  Slot().reset(new FontLibrary(atlasPageSize));
  ++resets;
}

int FontLibrary::generation() { return resets; }

FontLibrary::FontLibrary(int atlasPageSize)
    : fallbacks_{{std::string(fonts::kDefault), 0, {}},
                 {std::string(fonts::kArabic), 0, std::string(fonts::kArabicBold)},
                 {std::string(fonts::kDevanagari), 0, std::string(fonts::kDevanagariBold)},
                 {std::string(fonts::kCjk), static_cast<int>(CjkFace::Japanese), {}}},
      atlas_(atlasPageSize) {
  if (FT_Init_FreeType(&library_) != 0) {
    // A null library_ makes Face skip loading and record each requested font as missing.
    library_ = nullptr;
    Log::Error("FreeType could not start; text shows as boxes");
  }
  buffer_ = hb_buffer_create();
}

FontLibrary::~FontLibrary() {
  // The faces must go before FT_Done_FreeType, which frees any face still open and would leave
  // their destructors with dangling pointers.
  faces_.clear();
  hb_buffer_destroy(buffer_);
  if (library_ != nullptr) FT_Done_FreeType(library_);
}

const FontFace* FontLibrary::Face(std::string_view path, int faceIndex) {
  if (auto found = faces_.find(std::make_pair(path, faceIndex)); found != faces_.end()) return found->second.get();
  const FontRef font{std::string(path), faceIndex, {}};
  // Without a store nothing is remembered, so fonts load once one exists.
  if (!ResourceStore::Exists()) {
    if (!loggedNoStore_) Log::Error(Format("Font {0} could not be loaded: no resource store", font.path));
    loggedNoStore_ = true;
    return nullptr;
  }
  std::unique_ptr<FontFace> face;
  if (library_ != nullptr)
    if (auto file = ResourceStore::Current().Load<FontFile>(font.path))
      face = FontFace::Create(library_, std::move(file), font.faceIndex);
  if (!face) Log::Error(Format("Font {0} (face {1}) could not be loaded", font.path, font.faceIndex));
  // A null face is stored as well, so a missing font is neither searched for nor logged again.
  return faces_.emplace(std::make_pair(font.path, font.faceIndex), std::move(face)).first->second.get();
}

void FontLibrary::FaceChain(std::string_view primaryPath, std::u32string_view text,
                            std::vector<const FontFace*>& out) {
  out.clear();
  auto add = [&out](const FontFace* face) {
    // A font that is both the label's own and a fallback enters the chain once, at its first
    // place.
    if (face != nullptr && std::find(out.begin(), out.end(), face) == out.end()) out.push_back(face);
  };
  auto covered = [&out](char32_t c) {
    // Control characters such as line breaks count as covered, so they never cause a fallback to
    // load.
    return c < 0x20 || std::any_of(out.begin(), out.end(), [c](const FontFace* face) { return face->HasGlyph(c); });
  };
  const FontFace* primary = Face(primaryPath);
  add(primary);
  const bool bold = primary != nullptr && primary->bold();
  // It only moves forward: faces are only ever added, so a covered character stays covered.
  size_t next = 0;  // the first character no face so far has
  for (const FontRef& font : fallbacks_) {
    while (next < text.size() && covered(text[next])) ++next;
    if (next == text.size()) break;
    const FontFace* boldFace = bold && !font.boldPath.empty() ? Face(font.boldPath, font.faceIndex) : nullptr;
    // Added even if it lacks text[next]; the index then stays put and the following fallback is
    // tried for the same character.
    add(boldFace != nullptr ? boldFace : Face(font));
  }
}

void FontLibrary::SetCjkFace(CjkFace face) {
  // Only the index changes. A face already loaded for another region stays cached under its own
  // key.
  for (FontRef& font : fallbacks_)
    if (font.path == fonts::kCjk) font.faceIndex = static_cast<int>(face);
}

}  // namespace engine
