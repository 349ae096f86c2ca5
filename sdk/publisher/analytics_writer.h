#pragma once
// Analytics calls as JSON lines appended to a file; the file opens at the first call.
#include <filesystem>
#include <fstream>

#include "engine/serialize/json_text.h"

namespace sdk::publisher {

class AnalyticsWriter {
 public:
  // `file` empty: <data folder>/analytics.jsonl; "-": nowhere. A file that cannot be opened is
  // logged once and the calls go nowhere.
  void Write(const engine::Json& line, const std::filesystem::path& file);

 private:
  bool opened_ = false;
  std::ofstream out_;
};

}  // namespace sdk::publisher
