#pragma once
// The fonts of the game and what they share: FreeType, the faces loaded by resource path through
// the current resource store, the fallback list and the one glyph atlas of every label.
//
// A label names its own font; the fallback fonts follow it, so a character the label's font lacks
// is drawn from the first fallback that has it (Latin and Cyrillic, Arabic, Devanagari, CJK). A
// font that cannot be found is logged once and left out; text nothing covers shows as boxes.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ui/text/font_face.h"
#include "engine/ui/text/glyph_atlas.h"

struct hb_buffer_t;

namespace engine {

struct FontRef {
  std::string path;
  int faceIndex = 0;  // the face inside a collection (.ttc)
  // The same script's bold design, drawn when the label's font is bold; empty: the regular one.
  std::string boldPath;
};

// The faces of the CJK collection, by the region whose glyph forms they draw.
enum class CjkFace { Japanese = 0, Korean = 1, SimplifiedChinese = 2 };

namespace fonts {
inline constexpr std::string_view kDefault = "Fonts/NotoSans-Regular";
inline constexpr std::string_view kDisplay = "Fonts/NotoSansDisplay-Bold";
inline constexpr std::string_view kArabic = "Fonts/NotoSansArabic-Regular";
inline constexpr std::string_view kArabicBold = "Fonts/NotoSansArabic-Bold";
inline constexpr std::string_view kDevanagari = "Fonts/NotoSansDevanagari-Regular";
inline constexpr std::string_view kDevanagariBold = "Fonts/NotoSansDevanagari-Bold";
inline constexpr std::string_view kCjk = "Fonts/NotoSansCJK-Regular";
}  // namespace fonts

class FontLibrary {
 public:
  // Made on first use; lives for the run.
  static FontLibrary& Instance();
  // Drops every face and the atlas (tests: nothing may still hold a face or page).
  static void Reset(int atlasPageSize = 1024);
  // Counts the resets, so labels shaped with the faces of an earlier library shape again.
  static int generation();

  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The face, loaded on first use; null when it is missing (logged once).
  const FontFace* Face(const FontRef& font) { return Face(font.path, font.faceIndex); }
  const FontFace* Face(std::string_view path, int faceIndex = 0);
  // The label's font then the fallbacks, missing ones left out, each face once. A fallback is
  // loaded only once the text has a character the faces before it lack, so a game that shows no
  // CJK text never reads the CJK collection; the first face with a character is the same either way.
  // A bold label font takes each fallback's bold design where it has one (and it loads), so a bold
  // title stays bold in Arabic and Hindi.
  void FaceChain(std::string_view primaryPath, std::u32string_view text, std::vector<const FontFace*>& out);

  const std::vector<FontRef>& fallbackFonts() const { return fallbacks_; }
  void SetFallbackFonts(std::vector<FontRef> fonts) { fallbacks_ = std::move(fonts); }
  // Which regional forms the CJK fallback draws.
  void SetCjkFace(CjkFace face);

  GlyphAtlas& atlas() { return atlas_; }
  // One HarfBuzz buffer reused by every shaping.
  hb_buffer_t* shapingBuffer() { return buffer_; }

 private:
  explicit FontLibrary(int atlasPageSize);

  FT_LibraryRec_* library_ = nullptr;
  hb_buffer_t* buffer_ = nullptr;
  // Found by path and face index without building a key string.
  struct FaceKeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      const std::string_view x(a.first);
      const std::string_view y(b.first);
      return x < y || (x == y && a.second < b.second);
    }
  };
  std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>, FaceKeyLess> faces_;  // null: missing
  std::vector<FontRef> fallbacks_;
  GlyphAtlas atlas_;
  bool loggedNoStore_ = false;
};

}  // namespace engine
