/*
 * Writes a PNG and decodes it again, then makes writing fail through a missing folder, a folder in
 * the file's place and a full disk. Each failure must return false.
 */
#include "engine/render/png_codec.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/support/small_disk.h"

namespace {

namespace fs = std::filesystem;

std::vector<engine::Color32> Pixels(int count) { return std::vector<engine::Color32>(count, {200, 10, 30, 255}); }

// A PNG that was not written is reported as not written, and leaves no part of a file behind.
TEST(PngCodec, WriteFailuresAreReported) {
  engine::LogCapture log;
  const fs::path folder = fs::temp_directory_path() / "png-codec-test";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string good = (folder / "shot.png").string();
  ASSERT_TRUE(engine::WritePng(good, 4, 2, Pixels(8)));
  std::ifstream in(good, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  const auto texture = engine::DecodePng(bytes, "shot");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width, 4);
  EXPECT_EQ(texture->GetPixel(0, 0).r, 200);

  EXPECT_FALSE(engine::WritePng((folder / "missing" / "shot.png").string(), 4, 2, Pixels(8)));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "couldn't be written"));
  // A folder already holds the name, so the path can't be opened as a file.
  fs::create_directory(folder / "a-folder.png");
  EXPECT_FALSE(engine::WritePng((folder / "a-folder.png").string(), 4, 2, Pixels(8)));
  fs::remove_all(folder);

  test::SmallDisk disk(64);
  // The checks above have already run; only the full disk is skipped.
  if (!disk.mounted()) GTEST_SKIP() << "full disk not tried: " << disk.reason();
  disk.Fill();
  const fs::path full = disk.folder() / "full.png";
  EXPECT_FALSE(engine::WritePng(full.string(), 256, 256, Pixels(256 * 256)));
  // A write that fails partway must also remove what it had begun.
  EXPECT_FALSE(fs::exists(full));
}

}  // namespace
