#include "sdk/publisher/analytics_writer.h"

#include <system_error>

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/storage/data_folder.h"

namespace sdk::publisher {

void AnalyticsWriter::Write(const engine::Json& line, const std::filesystem::path& file) {
  if (file == "-") return;
  if (!opened_) {
    opened_ = true;
    const std::filesystem::path path = file.empty() ? engine::DataFolder() / "analytics.jsonl" : file;
    std::error_code error;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    out_.open(path, std::ios::app | std::ios::binary);
    if (!out_) engine::Log::Error(engine::Format("Analytics file {0} could not be opened", path.string()));
  }
  if (!out_) return;
  out_ << engine::WriteJson(line) << '\n';
  out_.flush();
}

}  // namespace sdk::publisher
