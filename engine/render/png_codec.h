#pragma once
// PNG in and out: textures from image files, and the screenshot mode's output.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/math/color.h"
#include "engine/render/texture2d.h"

namespace engine {

// Decodes PNG (or any image stb_image reads) into an RGBA texture named `name`. Bytes that are not
// an image give null and a warning.
std::shared_ptr<Texture2D> DecodePng(std::span<const uint8_t> bytes, std::string name);
// Reads and decodes the file; a missing or broken file gives null and a warning.
std::shared_ptr<Texture2D> LoadPng(const std::string& path);

// Writes width x height pixels given bottom row first (as GL reads them back). The file is
// written whole or not at all; false, with an error in the log, when it could not be (a full
// disk, a missing folder, no permission).
bool WritePng(const std::string& path, int width, int height, std::span<const Color32> pixels);

}  // namespace engine
