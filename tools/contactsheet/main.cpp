// Tiles the per-language screenshots into one sheet: a row per screen, a column per language of
// the language list, each shot shrunk by a whole factor.
//
//   contactsheet <out.png> <factor> <shot prefix>...
//   contactsheet docs/screenshots/languages.png 4 build/ci/tests/game/ui/hud/gameplay_hud ...
//
// A prefix names the shots <prefix>_<language code>_540x960.png that the screenshot tests leave.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/png_codec.h"
#include "framework/utils/enum_table.h"
#include "sdk/publisher/zunder_config.h"

namespace {

constexpr int kShotWidth = 540, kShotHeight = 960;

// The mean of each factor x factor block.
void Shrink(const engine::Texture2D& shot, int factor, std::vector<engine::Color32>& sheet, int sheetWidth, int left, int bottom) {
  const int w = kShotWidth / factor, h = kShotHeight / factor;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int sum[4] = {};
      for (int dy = 0; dy < factor; ++dy)
        for (int dx = 0; dx < factor; ++dx) {
          const engine::Color32 c = shot.GetPixel(x * factor + dx, y * factor + dy);
          sum[0] += c.r, sum[1] += c.g, sum[2] += c.b, sum[3] += c.a;
        }
      const int n = factor * factor;
      sheet[static_cast<size_t>(bottom + y) * static_cast<size_t>(sheetWidth) + static_cast<size_t>(left + x)] = {
          static_cast<uint8_t>(sum[0] / n), static_cast<uint8_t>(sum[1] / n), static_cast<uint8_t>(sum[2] / n), 255};
    }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: contactsheet <out.png> <factor> <shot prefix>...\n");
    return 2;
  }
  const int factor = std::atoi(argv[2]);
  if (factor < 1 || kShotWidth % factor != 0 || kShotHeight % factor != 0) {
    std::fprintf(stderr, "the factor must divide %d and %d\n", kShotWidth, kShotHeight);
    return 2;
  }
  using Languages = framework::EnumTable<sdk::publisher::ZunderLanguage>;
  const int columns = static_cast<int>(std::size(Languages::members)), rows = argc - 3;
  const int tileWidth = kShotWidth / factor, tileHeight = kShotHeight / factor;
  const int width = columns * tileWidth, height = rows * tileHeight;
  std::vector<engine::Color32> sheet(static_cast<size_t>(width) * static_cast<size_t>(height), engine::Color32{0, 0, 0, 255});
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      const std::string file = std::string(argv[3 + row]) + "_" +
                               std::string(sdk::publisher::LanguageCode(Languages::members[column].value)) + "_540x960.png";
      const std::shared_ptr<engine::Texture2D> shot = engine::LoadPng(file);
      if (!shot || shot->width != kShotWidth || shot->height != kShotHeight) {
        std::fprintf(stderr, "%s: missing or not %dx%d\n", file.c_str(), kShotWidth, kShotHeight);
        return 1;
      }
      // The first row on top: the sheet's rows run bottom first, as the shots' do.
      Shrink(*shot, factor, sheet, width, column * tileWidth, (rows - 1 - row) * tileHeight);
    }
  return engine::WritePng(argv[1], width, height, sheet) ? 0 : 1;
}
