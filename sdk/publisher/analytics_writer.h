#pragma once
// Analytics calls as JSON lines appended to a file; the file opens at the first call. Each line is
// flushed as it is written (calls come per race event, never per frame), so a run that ends
// abruptly keeps every line. A file that would grow past the rotation size is renamed to
// "<name>.1" (replacing an older one) and a new file begins.
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/serialize/json_text.h"

namespace sdk::publisher {

class AnalyticsWriter {
 public:
  static constexpr std::uintmax_t kDefaultRotateBytes = 5u * 1024u * 1024u;

  // `file` empty: <data folder>/analytics.jsonl; "-": nowhere. A file that cannot be opened is
  // logged once and the calls go nowhere.
  void Write(const engine::Json& line, const std::filesystem::path& file,
             std::uintmax_t rotateBytes = kDefaultRotateBytes);

 private:
  void Open();
  void Rotate();

  bool opened_ = false;
  std::filesystem::path path_;
  std::uintmax_t size_ = 0;
  std::ofstream out_;
};

}  // namespace sdk::publisher
