#include "engine/render/png_codec.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <fstream>
#include <string>
#include <iterator>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/storage/file_io.h"

namespace engine {

std::shared_ptr<Texture2D> DecodePng(std::span<const uint8_t> bytes, std::string name) {
  int width = 0;
  int height = 0;
  int channels = 0;
  stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
  if (data == nullptr) {
    Log::Warning(Format("Texture {0} couldn't be decoded: {1}", name, stbi_failure_reason()));
    return nullptr;
  }
  auto texture = std::make_shared<Texture2D>(width, height);
  texture->name = std::move(name);
  texture->mipmaps = true;
  // Image files store the top row first; textures keep the bottom row first.
  std::vector<Color32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    const stbi_uc* row = data + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) * 4;
    for (int x = 0; x < width; ++x) {
      const stbi_uc* p = row + static_cast<size_t>(x) * 4;
      pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = {p[0], p[1], p[2], p[3]};
    }
  }
  stbi_image_free(data);
  texture->SetPixels32(pixels);
  return texture;
}

std::shared_ptr<Texture2D> LoadPng(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    Log::Warning(Format("Texture file {0} couldn't be opened.", path));
    return nullptr;
  }
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return DecodePng(bytes, path);
}

bool WritePng(const std::string& path, int width, int height, std::span<const Color32> pixels) {
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
    return false;
  // A negative stride walks the rows from the last in memory (the top) to the first.
  const auto* last = reinterpret_cast<const uint8_t*>(pixels.data() + static_cast<size_t>(height - 1) * static_cast<size_t>(width));
  // Encoded in memory, then written and checked here: the library's own file writer does not
  // check its writes, and a full disk would leave an empty file reported as written.
  std::string encoded;
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
  };
  if (stbi_write_png_to_func(append, &encoded, width, height, 4, last, -width * 4) == 0 || encoded.empty()) {
    Log::Error(Format("The image for {0} couldn't be encoded.", path));
    return false;
  }
  std::string error;
  if (WriteFileAtomically(path, encoded, &error)) return true;
  Log::Error(Format("{0} couldn't be written: {1}", path, error));
  return false;
}

}  // namespace engine
