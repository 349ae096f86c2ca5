/*
 * Turns SVG texts into the atlas image and its JSON index. Load parses each icon and works out its
 * pixel size, PackAtlas gives each a rectangle, Draw renders it there, and the same loop records
 * the sprite entry. The icons, pack items and rectangles share one index, so their order must not
 * change between these steps. The first failure ends the bake, and the files are written only
 * after every icon has been drawn.
 */
#include "tools/iconbake/icon_baker.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/iconbake/atlas_packer.h"
#include "tools/iconbake/icon_source.h"
#include "tools/iconbake/item_icons.h"

namespace iconbake {
namespace {

struct HandleDeleter {
  void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Handle = std::unique_ptr<RsvgHandle, HandleDeleter>;
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// Can be moved but not copied, as it owns its handle. Width and height are already atlas pixels,
// not SVG units.
struct LoadedIcon {
  IconSource source;
  Handle handle;
  int width = 0;
  int height = 0;
};

// Returns false so that callers can report and leave in one statement; a null `error` drops the
// text.
bool Fail(std::string* error, const std::string& what) {
  if (error != nullptr) *error = what;
  return false;
}

// `text` is the SVG; `file` names it in errors (a generated icon has no file).
bool Load(const IconSource& source, const std::string& text, LoadedIcon& out, std::string* error) {
  std::string sliceError;
  out.source = source;
  // False alone isn't a failure: an icon without the attribute also gives false, but leaves
  // sliceError empty. Only a malformed attribute fills it.
  if (!ReadNineSlice(text, out.source.borderUnits, &sliceError) && !sliceError.empty())
    return Fail(error, source.file.string() + ": " + sliceError);
  GError* gerror = nullptr;
  out.handle.reset(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &gerror));
  if (!out.handle) {
    // The message belongs to the GError, so it is copied before that is freed.
    const std::string message = gerror != nullptr ? gerror->message : "unreadable";
    if (gerror != nullptr) g_error_free(gerror);
    return Fail(error, source.file.string() + ": " + message);
  }
  double width = 0.0;
  double height = 0.0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(out.handle.get(), &width, &height) || width <= 0.0 || height <= 0.0)
    return Fail(error, source.file.string() + ": the root element needs a width and a height");
  // Rounded up so that a fractional size isn't cut off: 10.5 units at scale 3 are 31.5, which
  // becomes 32 pixels.
  out.width = static_cast<int>(std::ceil(width * kBakeScale));
  out.height = static_cast<int>(std::ceil(height * kBakeScale));
  return true;
}

// A file that cannot be opened gives an empty string, with no error reported here.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool Draw(cairo_t* cr, const LoadedIcon& icon, const PackedRect& at, std::string* error) {
  // librsvg fits the document into this rectangle, which both places the icon and scales it from
  // SVG units to atlas pixels.
  const RsvgRectangle viewport{static_cast<double>(at.x), static_cast<double>(at.y), static_cast<double>(at.width),
                               static_cast<double>(at.height)};
  GError* gerror = nullptr;
  if (!rsvg_handle_render_document(icon.handle.get(), cr, &viewport, &gerror)) {
    const std::string message = gerror != nullptr ? gerror->message : "cannot be drawn";
    if (gerror != nullptr) g_error_free(gerror);
    return Fail(error, icon.source.file.string() + ": " + message);
  }
  return true;
}

}  // namespace

bool BakeAtlas(const std::filesystem::path& iconFolder, const std::filesystem::path& outputFolder, std::string* error,
               const std::filesystem::path& catalogueFolder) {
  // With an error code, is_directory answers false for an unreadable path instead of throwing.
  std::error_code ec;
  if (!std::filesystem::is_directory(iconFolder, ec)) return Fail(error, "no icon folder " + iconFolder.string());
  std::vector<LoadedIcon> icons;
  for (const IconSource& source : ListIcons(iconFolder)) {
    LoadedIcon icon;
    if (!Load(source, ReadFile(source.file), icon, error)) return false;
    icons.push_back(std::move(icon));
  }
  if (icons.empty()) return Fail(error, "no .svg files in " + iconFolder.string());
  // Without a catalogue folder the atlas holds the icon folder's sprites alone.
  if (!catalogueFolder.empty()) {
    std::vector<GeneratedIcon> generated;
    if (!GenerateItemIcons(catalogueFolder, generated, error)) return false;
    for (const GeneratedIcon& item : generated) {
      LoadedIcon icon;
      // The text comes from item.svg; the path is made up so that an error can name the icon, and
      // is not opened.
      if (!Load(IconSource{item.name, catalogueFolder / (item.name + ".svg")}, item.svg, icon, error)) return false;
      icons.push_back(std::move(icon));
    }
  }

  std::vector<PackItem> items;
  for (const LoadedIcon& icon : icons) items.push_back({icon.source.name, icon.width, icon.height});
  const std::optional<PackResult> packed = PackAtlas(items, kPadding);
  if (!packed) return Fail(error, "the icons do not fit in one atlas");

  // A new ARGB32 surface starts fully transparent, which is what keeps the padding between the
  // sprites clear.
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, packed->size, packed->size));
  Context cr(cairo_create(surface.get()));
  nlohmann::ordered_json sprites = nlohmann::ordered_json::array();
  for (size_t i = 0; i < icons.size(); ++i) {
    const PackedRect& at = packed->rects[i];
    if (!Draw(cr.get(), icons[i], at, error)) return false;
    const Border border = ScaledBorder(icons[i].source.borderUnits, kBakeScale, at.width, at.height);
    sprites.push_back({{"name", at.name},
                       {"x", at.x},
                       {"y", packed->size - at.y - at.height},
                       {"width", at.width},
                       {"height", at.height},
                       {"border", {{"left", border.left}, {"bottom", border.bottom}, {"right", border.right}, {"top", border.top}}}});
  }
  // Finishes any pending drawing before the surface's pixels are read for the PNG.
  cairo_surface_flush(surface.get());

  // The error code is not checked here: if the folder can't be made, writing the PNG into it fails
  // and reports that.
  std::filesystem::create_directories(outputFolder, ec);
  const std::filesystem::path png = outputFolder / "ui_atlas.png";
  if (cairo_surface_write_to_png(surface.get(), png.c_str()) != CAIRO_STATUS_SUCCESS)
    return Fail(error, "cannot write " + png.string());
  const nlohmann::ordered_json atlas = {{"width", packed->size}, {"height", packed->size}, {"sprites", sprites}};
  // The PNG is already written by now, so a failure from here on leaves it in the folder without a
  // matching index.
  std::ofstream json(outputFolder / "ui_atlas.json", std::ios::binary | std::ios::trunc);
  json << atlas.dump() << '\n';
  if (!json) return Fail(error, "cannot write " + (outputFolder / "ui_atlas.json").string());
  return true;
}

}  // namespace iconbake
